// The schema package through the real GHC: loaded while it matches its
// sources, and in every other state of its directory the sources are
// interpreted with the same outcome. Nothing is written into either
// directory. Skipped when no compiler was found at build time.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Config/ConfigSamples.h"
#include "Config/GhcInterpret.h"
#include "Config/GhcPaths.h"
#include "Config/LoaderRun.h"
#include "Config/PrettyConfig.h"
#include "Config/SchemaPackage.h"
#include "Config/TreeSnapshot.h"
#include "Core/Show.h"
#include "Platform/RealDiskInterface.h"
#include "Platform/Subprocess.h"
#include "Platform/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Config::GhcSettings;
using ConfigTest::runAsTheLoader;
using ConfigTest::treeSnapshot;

// One run as the loader makes it, with the child's module listing kept.
struct LoadRun {
  std::string listing;  // the child's standard output
  Config::ConfigResult result;
};

LoadRun loadWith(const GhcSettings& settings, const std::string& path) {
  Platform::SubprocessResult run =
      runAsTheLoader(settings, path, Config::ghcEvaluationExpression());
  return {run.out, Config::configFromOutcome(Config::classifyGhcRun(run, settings.timeLimit,
                                                                    Config::ghcFilePath(path)))};
}

// The unit the type UserConfig came from in the loader's run: the schema
// package's name, or "main" when GHC took the modules from their sources.
// Read from the type itself, not from GHC's listing.
std::string unitOfTheRecordType(const GhcSettings& settings, const std::string& path) {
  const std::string probe =
      "Prelude.putStr (\"<<unit>>\" Prelude.++ Data.Typeable.tyConPackage "
      "(Data.Typeable.typeRepTyCon (Data.Typeable.typeRep "
      "(Data.Proxy.Proxy :: Data.Proxy.Proxy UserConfig))))";
  Platform::SubprocessResult run = runAsTheLoader(settings, path, probe);
  const std::size_t at = run.out.find("<<unit>>");
  return at == std::string::npos ? "no unit: " + run.err : run.out.substr(at + 8);
}

bool listsSchemaModules(const std::string& listing) {
  return listing.find("Core.Types") != std::string::npos &&
         listing.find("Config.UserConfig") != std::string::npos;
}

std::string outcomeText(const Config::ConfigResult& result) {
  return result.ok() ? Core::show(result.config()) : result.error();
}

class SchemaPackageGhcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::string(Config::kGhcExecutable).empty()) GTEST_SKIP() << "no GHC at build time";
    Platform::RealDiskInterface disk;
    ASSERT_TRUE(Config::schemaPackageMatches(disk, Config::kSchemaSourceDirectory,
                                             Config::kSchemaPackageDirectory, Config::kGhcVersion))
        << "the schema package is missing or stale";
  }

  std::string writeConfig(const std::string& name, const std::string& text) {
    const std::string path = tmp_.path() + "/" + name;
    Platform::RealDiskInterface disk;
    EXPECT_EQ(disk.writeFile(path, text), std::nullopt);
    return path;
  }

  // A copy of this tree's schema sources and of their package, the sources
  // an hour older than the package, as after a build.
  GhcSettings copiedBuild(const std::string& name) {
    const std::string root = tmp_.path() + "/" + name;
    GhcSettings settings = Config::defaultGhcSettings();
    settings.searchPath = root + "/src";
    settings.packageDirectory = root + "/package";
    for (const std::string& file : Config::schemaSourceFiles()) {
      const fs::path to = settings.searchPath + "/" + file;
      fs::create_directories(to.parent_path());
      fs::copy_file(std::string(Config::kSchemaSourceDirectory) + "/" + file, to);
      fs::last_write_time(to, fs::file_time_type::clock::now() - std::chrono::hours(1));
    }
    fs::copy(Config::kSchemaPackageDirectory, settings.packageDirectory,
             fs::copy_options::recursive);
    return settings;
  }

  // The schema sources as they now are, copied where no package lies about.
  GhcSettings sourcesAlone(const GhcSettings& settings) {
    GhcSettings alone = settings;
    alone.searchPath = settings.searchPath + "-alone";
    alone.packageDirectory.clear();
    for (const std::string& file : Config::schemaSourceFiles()) {
      const fs::path to = alone.searchPath + "/" + file;
      fs::create_directories(to.parent_path());
      fs::copy_file(settings.searchPath + "/" + file, to);
    }
    return alone;
  }

  Platform::TempDir tmp_;
};

const std::string& kHeader = Config::kConfigFileHeader;

TEST_F(SchemaPackageGhcTest, BuiltPackageIsLoadedWithTheValueOfTheSourcesGhc) {
  Config::UserConfig config = Config::defaultConfig();
  config.topN = 7;
  config.rewardConfig.rcFactionWeights[Core::Tag::Undead] = Core::ratio(-3, 8);
  const std::string path = writeConfig("UserConfig.hs", Config::prettyConfig(config));
  const std::vector<std::string> packageBefore = treeSnapshot(Config::kSchemaPackageDirectory);

  GhcSettings fromSource = Config::defaultGhcSettings();
  fromSource.packageDirectory.clear();
  // A search path that still held the sources would have GHC take them
  // quietly, with the same value: only the record type's unit tells.
  EXPECT_EQ(unitOfTheRecordType(Config::defaultGhcSettings(), path), Config::kSchemaPackageName);
  EXPECT_EQ(unitOfTheRecordType(fromSource, path), "main");

  LoadRun compiled = loadWith(Config::defaultGhcSettings(), path);
  EXPECT_FALSE(listsSchemaModules(compiled.listing)) << compiled.listing;
  LoadRun interpreted = loadWith(fromSource, path);
  EXPECT_TRUE(listsSchemaModules(interpreted.listing)) << interpreted.listing;

  ASSERT_TRUE(compiled.result.ok()) << compiled.result.error();
  EXPECT_TRUE(compiled.result.config() == config) << Core::show(compiled.result.config());
  EXPECT_EQ(outcomeText(compiled.result), outcomeText(interpreted.result));
  EXPECT_EQ(treeSnapshot(Config::kSchemaPackageDirectory), packageBefore);
}

TEST_F(SchemaPackageGhcTest, EveryOtherStateOfThePackageMeansInterpretingTheSourcesGhc) {
  const std::string defaults = kHeader + "config :: UserConfig\nconfig = defaultConfig\n";
  // The configuration's own file under the name of a schema module: it must
  // still be the file that is read, so its errors are reported (and GHC
  // lists no modules).
  const std::string schemaNamed =
      "module Config.UserConfig where\nimport Data.Map.Strict (fromList)\nimport Core.Types\n"
      "import Core.Defaults\nconfig :: UserConfig\nconfig = defaultConfig { topN = True }\n";
  auto editSource = [](const GhcSettings& s) {
    const fs::path source = s.searchPath + "/Config/UserConfig.hs";
    const fs::file_time_type time = fs::last_write_time(source);
    Platform::RealDiskInterface disk;
    std::string text = *disk.readFile(source);
    text.replace(text.find("topN = 20"), 9, "topN = 21");
    ASSERT_EQ(disk.writeFile(source, text), std::nullopt);
    fs::last_write_time(source, time);
  };
  auto inPackage = [](const GhcSettings& s, const std::string& file) {
    return s.packageDirectory + "/" + file;
  };
  struct Case {
    std::string name;
    std::function<void(const GhcSettings&)> change;
    std::string file;
    std::optional<bool> compiled;  // whether the package is loaded; nothing: no value
    bool readable = true;          // whether the package's directory can still be read
  };
  std::vector<Case> cases = {
      {"as built", [](const GhcSettings&) {}, defaults, true},
      {"a source edited keeping an older modification time", editSource, defaults, false},
      {"an interface file missing",
       [&](const GhcSettings& s) { fs::remove(inPackage(s, "interfaces/Core/Types.dyn_hi")); },
       defaults, false},
      {"an interface file that cannot be read (GHC would wait on it for good)",
       [&](const GhcSettings& s) {
         const std::string hi = inPackage(s, "interfaces/Core/Types.dyn_hi");
         fs::remove(hi);
         ASSERT_EQ(::mkfifo(hi.c_str(), 0600), 0);
       },
       defaults, false},
      {"a library cut short",
       [&](const GhcSettings& s) {
         fs::resize_file(inPackage(s, "lib/" + Config::schemaLibraryFile(Config::kGhcVersion)),
                         4096);
       },
       defaults, false},
      {"the package's description edited, its database's cache now stale",
       [&](const GhcSettings& s) {
         Platform::RealDiskInterface disk;
         const std::string conf = inPackage(s, "package.db/quillfen-schema.conf");
         ASSERT_EQ(disk.writeFile(conf, *disk.readFile(conf) + "description: edited\n"),
                   std::nullopt);
       },
       defaults, false},
      {"the database's cache missing",
       [&](const GhcSettings& s) { fs::remove(inPackage(s, "package.db/package.cache")); },
       defaults, false},
      {"a manifest that cannot be read",
       [&](const GhcSettings& s) {
         fs::remove(inPackage(s, "manifest"));
         fs::create_directory(inPackage(s, "manifest"));
       },
       defaults, false},
      {"no package directory",
       [](const GhcSettings& s) { fs::remove_all(s.packageDirectory); }, defaults, false, false},
      {"an interface planted for the configuration's module",
       [&](const GhcSettings& s) {
         fs::copy_file(inPackage(s, "interfaces/Config/UserConfig.dyn_hi"),
                       inPackage(s, "interfaces/UserConfig.dyn_hi"));
       },
       defaults, false},
      {"interfaces beside the sources, and a source edited keeping an older time",
       [&](const GhcSettings& s) {
         for (const std::string& source : Config::schemaSourceFiles()) {
           const std::string module = source.substr(0, source.size() - 3);
           for (const char* suffix : {".hi", ".dyn_hi"}) {
             fs::copy_file(inPackage(s, "interfaces/" + module + ".dyn_hi"),
                           s.searchPath + "/" + module + suffix);
           }
         }
         fs::remove_all(s.packageDirectory);
         editSource(s);
       },
       defaults, false, false},
      {"a configuration named like a schema module", [](const GhcSettings&) {}, schemaNamed,
       std::nullopt},
  };
  if (::geteuid() != 0) {
    // Permissions do not stop the superuser, so this case only runs for others.
    cases.push_back({"a package directory that cannot be read",
                     [](const GhcSettings& s) {
                       fs::permissions(s.packageDirectory, fs::perms::none);
                     },
                     defaults, false, false});
  }
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    const GhcSettings settings = copiedBuild("build" + std::to_string(i));
    const std::string path = writeConfig("config" + std::to_string(i) + ".hs", c.file);
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(2));
    c.change(settings);
    const std::vector<std::string> sourcesBefore = treeSnapshot(settings.searchPath);
    const std::vector<std::string> packageBefore =
        c.readable ? treeSnapshot(settings.packageDirectory) : std::vector<std::string>{};

    LoadRun run = loadWith(settings, path);
    LoadRun interpreted = loadWith(sourcesAlone(settings), path);

    if (c.compiled) {
      EXPECT_EQ(unitOfTheRecordType(settings, path),
                *c.compiled ? Config::kSchemaPackageName : "main");
      EXPECT_NE(listsSchemaModules(run.listing), *c.compiled) << run.listing;
    }
    EXPECT_EQ(outcomeText(run.result), outcomeText(interpreted.result));
    EXPECT_EQ(treeSnapshot(settings.searchPath), sourcesBefore);
    if (c.readable) {
      EXPECT_EQ(treeSnapshot(settings.packageDirectory), packageBefore);
    }
  }
}

// A build whose source tree was moved away after it was built: its package
// is what those sources built, so it serves. Damaged too, nothing can, and
// the load says so, blaming no file of the user's.
TEST_F(SchemaPackageGhcTest, ABuildWhoseSourcesAreGoneLoadsWithItsPackageGhc) {
  Config::UserConfig config = Config::defaultConfig();
  config.topN = 11;
  const std::string path = writeConfig("UserConfig.hs", Config::prettyConfig(config));
  const GhcSettings settings = copiedBuild("build");
  fs::rename(settings.searchPath, settings.searchPath + "-moved");
  const std::vector<std::string> packageBefore = treeSnapshot(settings.packageDirectory);

  EXPECT_EQ(unitOfTheRecordType(settings, path), Config::kSchemaPackageName);
  const Config::ConfigResult loaded = Config::interpretConfigFile(path, settings);
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  EXPECT_TRUE(loaded.config() == config) << Core::show(loaded.config());
  EXPECT_EQ(treeSnapshot(settings.packageDirectory), packageBefore);

  fs::remove(settings.packageDirectory + "/interfaces/Core/Types.dyn_hi");
  const Config::ConfigResult damaged = Config::interpretConfigFile(path, settings);
  ASSERT_FALSE(damaged.ok());
  EXPECT_EQ(damaged.error(), "GHC error loading config: schema modules not found in " +
                                 settings.searchPath + ", and the package in " +
                                 settings.packageDirectory + " cannot serve");
}

}  // namespace

// The compiled schema modules through the real GHC: loaded while they match
// their sources, and in every other state of their directory the sources are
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
#include "Config/ContentHash.h"
#include "Config/GhcInterpret.h"
#include "Config/GhcPaths.h"
#include "Config/PrettyConfig.h"
#include "Config/SchemaObjects.h"
#include "Core/Show.h"
#include "Platform/RealDiskInterface.h"
#include "Platform/Subprocess.h"
#include "Platform/TempDir.h"
#include "Platform/TemporaryDirectory.h"

namespace {

namespace fs = std::filesystem;
using Config::GhcSettings;

// One run as the loader makes it, with the child's module listing kept.
struct LoadRun {
  std::string listing;  // the child's standard output
  Config::ConfigResult result;
};

// The same steps serve compiled and interpreted runs, so two results differ only by what the
// settings and directories hold. Arguments and environment both name the scratch directory, which
// therefore has to outlive the run.
LoadRun loadWith(const GhcSettings& settings, const std::string& path) {
  const Platform::TemporaryDirectory scratch("quillfen-test-");
  // The settings pass through withMatchingSchemaObjects on every call, so whether objects are used
  // is decided for the directory as it stands now, after a case has changed it.
  const std::vector<std::string> arguments =
      Config::ghcArguments(Config::withMatchingSchemaObjects(settings), path, scratch.path());
  Platform::SubprocessResult run =
      Platform::Subprocess(arguments, Config::ghcEnvironment(scratch.path()))
          .run(settings.timeLimit);
  return {run.out, Config::configFromOutcome(Config::classifyGhcRun(run, settings.timeLimit,
                                                                    Config::ghcFilePath(path)))};
}

// The listing's line for a schema module: "Core.Types ( <source>, <object> )".
bool listsObject(const std::string& listing, const std::string& objectDir,
                 const std::string& module) {
  // The module is given with slashes, not dots: objectDir /t/objects and Core/Types search for ",
  // /t/objects/Core/Types.o )". With the comma in front, an object of the same name in another
  // directory does not count.
  return listing.find(", " + objectDir + "/" + module + ".o )") != std::string::npos;
}

// Looking for Core.Types and for the word interpreted keeps an empty listing from passing, which a
// lone check for missing objects would accept when GHC stopped before listing a module.
bool listsOnlyInterpreted(const std::string& listing) {
  return listing.find(".o )") == std::string::npos &&
         listing.find("Core.Types") != std::string::npos &&
         listing.find("interpreted") != std::string::npos;
}

// Every entry below `dir` with its content's hash, in order.
std::vector<std::string> filesBelow(const std::string& dir) {
  std::vector<std::string> files;
  Platform::RealDiskInterface disk;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    std::optional<std::string> content = disk.readFile(entry.path());
    // An entry without readable content, such as a directory, is still listed, with a dash in
    // place of a hash, so added or removed directories show up too.
    files.push_back(entry.path().lexically_relative(dir).string() + " " +
                    (content ? Config::hashText(Config::contentHash(*content)) : "-"));
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string outcomeText(const Config::ConfigResult& result) {
  return result.ok() ? Core::show(result.config()) : result.error();
}

class SchemaObjectsGhcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::string(Config::kGhcExecutable).empty()) GTEST_SKIP() << "no GHC at build time";
    Platform::RealDiskInterface disk;
    // A fatal failure here keeps the test body from running. Stale objects would otherwise be
    // passed over for the sources, and the tests would report a puzzling listing instead of the
    // cause.
    ASSERT_TRUE(Config::schemaObjectsMatch(disk, Config::kSchemaSourceDirectory,
                                           Config::kSchemaObjectDirectory, Config::kGhcVersion))
        << "the compiled schema modules are missing or stale";
  }

  std::string writeConfig(const std::string& name, const std::string& text) {
    const std::string path = tmp_.path() + "/" + name;
    Platform::RealDiskInterface disk;
    EXPECT_EQ(disk.writeFile(path, text), std::nullopt);
    return path;
  }

  // A copy of this tree's schema sources and of their compiled form, the
  // sources an hour older than the objects, as after a build.
  GhcSettings copiedBuild(const std::string& name) {
    const std::string root = tmp_.path() + "/" + name;
    GhcSettings settings = Config::defaultGhcSettings();
    settings.searchPath = root + "/src";
    settings.objectDirectory = root + "/objects";
    for (const std::string& file : Config::schemaSourceFiles()) {
      const fs::path to = settings.searchPath + "/" + file;
      fs::create_directories(to.parent_path());
      fs::copy_file(std::string(Config::kSchemaSourceDirectory) + "/" + file, to);
      fs::last_write_time(to, fs::file_time_type::clock::now() - std::chrono::hours(1));
    }
    fs::copy(Config::kSchemaObjectDirectory, settings.objectDirectory, fs::copy_options::recursive);
    return settings;
  }

  // The schema sources as they now are, copied where no object lies about.
  GhcSettings sourcesAlone(const GhcSettings& settings) {
    GhcSettings alone = settings;
    alone.searchPath = settings.searchPath + "-alone";
    alone.objectDirectory.clear();
    // Only the listed source files are copied, so objects that a case put beside the sources stay
    // behind while its edits come along.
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

TEST_F(SchemaObjectsGhcTest, BuiltObjectsAreLoadedWithTheValueOfTheSourcesGhc) {
  Config::UserConfig config = Config::defaultConfig();
  // The schema source says topN = 20, so a result of 7 shows that this file was read; the negative
  // fraction also has to survive being printed as Haskell and read back.
  config.topN = 7;
  config.rewardConfig.rcFactionWeights[Core::Tag::Undead] = Core::ratio(-3, 8);
  const std::string path = writeConfig("UserConfig.hs", Config::prettyConfig(config));

  LoadRun compiled = loadWith(Config::defaultGhcSettings(), path);
  for (const char* module : {"Config/UserConfig", "Core/Types", "Core/Defaults"}) {
    EXPECT_TRUE(listsObject(compiled.listing, Config::kSchemaObjectDirectory, module))
        << module << "\n" << compiled.listing;
  }
  GhcSettings fromSource = Config::defaultGhcSettings();
  fromSource.objectDirectory.clear();
  LoadRun interpreted = loadWith(fromSource, path);
  EXPECT_TRUE(listsOnlyInterpreted(interpreted.listing)) << interpreted.listing;

  ASSERT_TRUE(compiled.result.ok()) << compiled.result.error();
  // Comparing with the original value matters as well, because two runs that went wrong in the
  // same way would still agree with each other.
  EXPECT_TRUE(compiled.result.config() == config) << Core::show(compiled.result.config());
  EXPECT_EQ(outcomeText(compiled.result), outcomeText(interpreted.result));
  Platform::RealDiskInterface disk;
  // The default directories are used here without a copy, so a file that either run left among the
  // objects would break the match with the manifest.
  EXPECT_TRUE(Config::schemaObjectsMatch(disk, Config::kSchemaSourceDirectory,
                                         Config::kSchemaObjectDirectory, Config::kGhcVersion));
}

TEST_F(SchemaObjectsGhcTest, EveryOtherStateOfTheObjectsMeansInterpretingTheSourcesGhc) {
  const std::string defaults = kHeader + "config :: UserConfig\nconfig = defaultConfig\n";
  // The configuration's own file under the name of a schema module, older
  // than that module's object: it must still be the file that is read, so
  // its errors are reported (and GHC lists no modules).
  // Its imports are those of the schema module, which GHC's own check of the
  // object compares.
  const std::string schemaNamed =
      "module Config.UserConfig where\nimport Data.Map.Strict (fromList)\nimport Core.Types\n"
      "import Core.Defaults\nconfig :: UserConfig\nconfig = defaultConfig { topN = True }\n";
  // The replacement has the same nine characters and the old modification time is put back, so
  // only the content tells of the edit. The time has to be read before the write. If the text were
  // absent, replace would throw on npos, so the case cannot run on an unedited source.
  auto editSource = [](const GhcSettings& s) {
    const fs::path source = s.searchPath + "/Config/UserConfig.hs";
    const fs::file_time_type time = fs::last_write_time(source);
    Platform::RealDiskInterface disk;
    std::string text = *disk.readFile(source);
    text.replace(text.find("topN = 20"), 9, "topN = 21");
    ASSERT_EQ(disk.writeFile(source, text), std::nullopt);
    fs::last_write_time(source, time);
  };
  struct Case {
    std::string name;
    std::function<void(const GhcSettings&)> change;
    std::string file;
    std::optional<bool> compiled;  // whether the objects are loaded; nothing: no listing
  };
  const std::vector<Case> cases = {
      {"as built", [](const GhcSettings&) {}, defaults, true},
      {"a source edited keeping an older modification time", editSource, defaults, false},
      {"an interface file missing",
       [](const GhcSettings& s) { fs::remove(s.objectDirectory + "/Core/Types.hi"); }, defaults,
       false},
      {"an interface file that cannot be read (GHC would wait on it for good)",
       [](const GhcSettings& s) {
         const std::string hi = s.objectDirectory + "/Core/Types.hi";
         // mkfifo fails when the path exists, so the real file goes first. Opening a FIFO for
         // reading waits for a writer, so the case ends only if the match check turns it away
         // without such an open.
         fs::remove(hi);
         ASSERT_EQ(::mkfifo(hi.c_str(), 0600), 0);
       },
       defaults, false},
      {"a manifest that cannot be read",
       [](const GhcSettings& s) {
         fs::remove(s.objectDirectory + "/manifest");
         fs::create_directory(s.objectDirectory + "/manifest");
       },
       defaults, false},
      {"no object directory",
       [](const GhcSettings& s) { fs::remove_all(s.objectDirectory); }, defaults, false},
      {"an object planted for the configuration's module",
       [](const GhcSettings& s) {
         fs::copy_file(s.objectDirectory + "/Config/UserConfig.o", s.objectDirectory + "/UserConfig.o");
         fs::copy_file(s.objectDirectory + "/Config/UserConfig.hi",
                       s.objectDirectory + "/UserConfig.hi");
       },
       defaults, false},
      {"objects beside the sources, and a source edited keeping an older time",
       [editSource](const GhcSettings& s) {
         // The objects are copied before their directory is removed, and the source is edited
         // last. GHC looks for objects beside a source by default, and one taken from there would
         // still hold topN = 20 while the source says 21.
         for (const std::string& file : Config::schemaObjectFiles()) {
           fs::copy_file(s.objectDirectory + "/" + file, s.searchPath + "/" + file);
         }
         fs::remove_all(s.objectDirectory);
         editSource(s);
       },
       defaults, false},
      {"a configuration named like a schema module", [](const GhcSettings&) {}, schemaNamed,
       std::nullopt},
  };
  std::vector<Case> all = cases;
  if (::geteuid() != 0) {
    // Permissions do not stop the superuser, so this case only runs for others.
    all.push_back({"an object directory that cannot be read",
                   [](const GhcSettings& s) {
                     fs::permissions(s.objectDirectory, fs::perms::none);
                   },
                   defaults, false});
  }
  for (std::size_t i = 0; i < all.size(); ++i) {
    const Case& c = all[i];
    SCOPED_TRACE(c.name);
    const GhcSettings settings = copiedBuild("build" + std::to_string(i));
    const std::string path = writeConfig("config" + std::to_string(i) + ".hs", c.file);
    // The configuration is two hours old, the sources one hour and the objects newest, so a choice
    // made by modification time alone would favour the objects.
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(2));
    c.change(settings);
    // Taken after the change, so the case's own edits and planted files count as the starting
    // state and only what the runs add or alter makes a difference.
    const std::vector<std::string> sourcesBefore = filesBelow(settings.searchPath);

    LoadRun run = loadWith(settings, path);
    // sourcesAlone copies after the change, so an edited source gives its new value in the
    // reference run as well.
    LoadRun interpreted = loadWith(sourcesAlone(settings), path);

    if (c.compiled) {
      EXPECT_EQ(listsObject(run.listing, settings.objectDirectory, "Core/Types"), *c.compiled)
          << run.listing;
    }
    EXPECT_EQ(outcomeText(run.result), outcomeText(interpreted.result));
    // Without a value the objects are untouched too, so value_or(true) checks the match for that
    // case as for the one left as built; a false case has no match to keep.
    if (c.compiled.value_or(true)) {
      Platform::RealDiskInterface disk;
      EXPECT_TRUE(Config::schemaObjectsMatch(disk, settings.searchPath, settings.objectDirectory,
                                             Config::kGhcVersion));
    }
    EXPECT_EQ(filesBelow(settings.searchPath), sourcesBefore);
  }
}

}  // namespace

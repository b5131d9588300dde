// Loading through the real GHC interpreter. Each run takes a moment, so the
// tests whose names end in Ghc are the slow ones; they are skipped when no
// compiler was found at build time.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include <filesystem>
#include <string>
#include <vector>

#include "Config/ConfigIO.h"
#include "Config/ConfigSamples.h"
#include "Config/GhcInterpret.h"
#include "Config/GhcPaths.h"
#include "Config/LoaderRun.h"
#include "Config/PrettyConfig.h"
#include "Config/SchemaPackage.h"
#include "Config/TreeSnapshot.h"
#include "Core/Show.h"
#include "Platform/RealDiskInterface.h"
#include "Platform/ScopedEnvironment.h"
#include "Platform/TempDir.h"

using Config::ConfigResult;
using Config::GhcSettings;
using Platform::RealDiskInterface;
using namespace std::chrono_literals;

namespace {

// Runs in a directory without "src": the schema modules are found where the
// system was built. Every test runs twice, with the schema package and
// interpreting the modules' sources.
class GhcTest : public ::testing::TestWithParam<bool> {
 protected:
  // Skips the test without a compiler, checks the package for the Compiled variant, then moves
  // into the temporary directory. A skip or a fatal failure here keeps the test body from running,
  // but TearDown still runs.
  void SetUp() override {
    if (std::string(Config::kGhcExecutable).empty()) {
      GTEST_SKIP() << "no GHC at build time";
    }
    if (compiled()) {
      // A package that no longer matches the schema's sources would make the Compiled variant's
      // results meaningless, so the test stops at once with a clear message.
      ASSERT_TRUE(Config::schemaPackageMatches(disk_, Config::kSchemaSourceDirectory,
                                               Config::kSchemaPackageDirectory,
                                               Config::kGhcVersion))
          << "the schema package is missing or stale";
    }
    // Has to be read before the chdir below, or there would be no way back.
    char buffer[4096];
    if (::getcwd(buffer, sizeof buffer) != nullptr) previous_ = buffer;
    ASSERT_EQ(::chdir(tmp_.path().c_str()), 0);
  }
  void TearDown() override {
    // Empty when SetUp skipped the test or getcwd failed; then there is nothing to return to.
    // Otherwise the process leaves the temporary directory before tmp_ is destroyed.
    if (!previous_.empty()) {
      EXPECT_EQ(::chdir(previous_.c_str()), 0);
    }
  }

  bool compiled() const { return GetParam(); }
  GhcSettings settings() const {
    GhcSettings settings = Config::defaultGhcSettings();
    // Without a package directory GHC has to interpret the schema's sources, which is what the
    // FromSource variant is about.
    if (!compiled()) settings.packageDirectory.clear();
    return settings;
  }
  ConfigResult interpret(const std::string& path) const {
    return Config::interpretConfigFile(path, settings());
  }
  Config::ConfigEnvironment environment() const {
    // Starts from the program's real environment and changes only the interpreter's settings. Each
    // test that uses it points configDirectory below tmp_ before the first operation, and a new
    // test must do so too, to stay away from the real configuration.
    Config::ConfigEnvironment env = Config::realConfigEnvironment();
    // The settings are captured by value, because the function is called long after this method
    // has returned.
    env.interpret = [s = settings()](const std::string& path) {
      return Config::interpretConfigFile(path, s);
    };
    return env;
  }

  // Returns an absolute path, which stays valid when a test changes the working directory. It uses
  // EXPECT because ASSERT does not compile in a function that returns a value.
  std::string writeFile(const std::string& name, const std::string& text) {
    const std::string path = tmp_.path() + "/" + name;
    EXPECT_EQ(disk_.writeFile(path, text), std::nullopt);
    return path;
  }

  Platform::TempDir tmp_;
  RealDiskInterface disk_;

 private:
  std::string previous_;
};

const std::string& kHeader = Config::kConfigFileHeader;

// The default configuration's file with one piece of its text replaced.
std::string defaultFileWith(const std::string& from, const std::string& to) {
  std::string text = Config::prettyConfig(Config::defaultConfig());
  // Only the first occurrence is replaced. A text that is not found fails the test and gives the
  // file back unchanged; without the guard below, replace would throw on npos.
  auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

bool startsWith(const std::string& text, const std::string& prefix) {
  // A text shorter than the prefix is compared as a whole and so does not match; no length check
  // is needed.
  return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

// Takes each sample through the full circle: printed by the program, written to disk, read by GHC
// and parsed back to an equal value.
TEST_P(GhcTest, SavedConfigurationsLoadBackEqualGhc) {
  Config::ConfigEnvironment env = environment();
  const std::string dir = tmp_.path() + "/quillfen-optimizer";
  env.configDirectory = [dir] { return Config::ConfigDirectory{dir, ""}; };
  // The samples share one directory, so each save overwrites the previous sample's file and each
  // load must see the new one.
  for (const auto& [name, config] : Config::sampleConfigs()) {
    SCOPED_TRACE(name);
    ASSERT_EQ(Config::saveConfig(env, Log::nullLogger, config), std::nullopt);
    EXPECT_EQ(disk_.readFile(dir + "/UserConfig.hs"), Config::prettyConfig(config));
    ConfigResult loaded = Config::loadConfig(env, Log::nullLogger);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    // Comparing the printed forms first gives a readable difference when a field is wrong; the
    // equality below is the actual requirement.
    EXPECT_EQ(Core::show(loaded.config()), Core::show(config));
    EXPECT_TRUE(loaded.config() == config);
  }
}

TEST_P(GhcTest, HandWrittenRecordWithDuplicateTagsLoadsGhc) {
  // A hand edit may use any expression; the later pair of a repeated tag wins.
  const std::string path = writeFile(
      "UserConfig.hs",
      kHeader + "config :: UserConfig\n"
                "config = defaultConfig { topN = 3 - 10, rewardConfig = defaultRewardConfig\n"
                "  { rcFactionWeights = fromList [(Horde, 1), (Horde, 1 % 2), (Melee, -2)] } }\n");
  ConfigResult loaded = interpret(path);
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  Config::UserConfig expected = Config::defaultConfig();
  // 3 - 10 is evaluated by GHC, which shows that the field may hold an expression and that a
  // negative result is read back properly.
  expected.topN = -7;
  // Horde is given 1 and then 1 % 2, so the second value, one half, is expected; Melee appears
  // once and keeps its -2.
  expected.rewardConfig.rcFactionWeights = {{Core::Tag::Horde, Core::ratio(1, 2)},
                                            {Core::Tag::Melee, -2}};
  EXPECT_TRUE(loaded.config() == expected) << Core::show(loaded.config());
}

TEST_P(GhcTest, SchemaModuleAgreesWithTheProgramGhc) {
  // The schema's defaults and helpers, as a file sees them; topN stays 20
  // only when every check holds.
  const std::string path = writeFile(
      "UserConfig.hs",
      kHeader + "config :: UserConfig\n"
                "config = defaultConfig { topN = if checks then 20 else 0 }\n"
                "  where\n"
                "    weights = rcFactionWeights defaultRewardConfig\n"
                "    checks = configFileName == \"UserConfig.hs\"\n"
                "      && configFolderName == \"quillfen-optimizer\"\n"
                "      && factionWeight weights Beast == 1 && factionWeight weights Melee == 0\n"
                "      && rewardConfig defaultConfig == defaultRewardConfig\n");
  ConfigResult loaded = interpret(path);
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  // A check that does not hold would still load without error, only with topN 0, so it shows up
  // here and not in ok().
  EXPECT_TRUE(loaded.config() == Config::defaultConfig()) << Core::show(loaded.config());
}

// Ties each way a file can fail to the opening words of its error: compiler messages, a refused
// module, an error while evaluating, or a value that cannot be read. The user and the log see
// these texts, so a changed prefix is a changed behaviour.
TEST_P(GhcTest, EachFailureKindHasItsPrefixGhc) {
  struct Case {
    std::string name;
    std::string text;
    std::string prefix;       // the whole error text starts with it
    std::string mentions;     // and contains this
    int messages = -1;        // compiler messages, when it is a list of them
  };
  // Some cases need a closer look. A file without a header is the module Main by Haskell's rules.
  // An error inside a map value appears only when the value is printed, since Haskell is lazy.
  // Several texts imitate the loader's marker, a GHC panic or a message line, and must not change
  // how the failure is classed.
  const std::vector<Case> cases = {
      {"syntax error", defaultFileWith("    , topN = 20\n", "    , topN = = 20\n"),
       "Config file has errors:\n", "parse error", 1},
      {"wrong type", kHeader + "config :: Int\nconfig = 3\n", "Config file has errors:\n",
       "Couldn't match", 1},
      {"missing config", kHeader + "other :: UserConfig\nother = defaultConfig\n",
       "Config file has errors:\n", "Not in scope: \xE2\x80\x98UserConfig.config\xE2\x80\x99", 1},
      {"two errors in file order",
       kHeader + "config :: UserConfig\nconfig = defaultConfig { topN = True }\n"
                 "x :: Int\nx = \"text\"\n",
       "Config file has errors:\n", "UserConfig.hs:8:", 2},
      {"other module name",
       "module Weekend where\nimport Config.UserConfig\nconfig :: UserConfig\nconfig = defaultConfig\n",
       "Config loading not allowed: ", "the file declares the module Weekend", -1},
      {"no module header", "import Config.UserConfig\nconfig = defaultConfig\n",
       "Config loading not allowed: ", "the file declares the module Main", -1},
      {"zero denominator", defaultFileWith("rcAEValue = 1 % 5", "rcAEValue = 1 % 0"),
       "Config evaluation error: Ratio has zero denominator", "", -1},
      {"error raised in a map value", defaultFileWith(", 1 % 1\n", ", error \"boom\"\n"),
       "Config evaluation error: boom", "", -1},
      {"error whose text looks like a value",
       kHeader + "config :: UserConfig\nconfig = error (\"" + Config::kValueMarker +
           "\" ++ show defaultConfig)\n",
       "Config evaluation error: " + std::string(Config::kValueMarker) + "UserConfig {", "", -1},
      {"quoted source line that reads like a compiler failure",
       kHeader + "config :: Int\nconfig = 3\n\t-- ghc: panic! in the package database\n",
       "Config file has errors:\n", "Couldn't match", 1},
      {"quoted source line that reads like a message",
       kHeader + "config :: UserConfig\nconfig = defaultConfig { topN = True } -- note: error: x\n",
       "Config file has errors:\n", "note: error: x", 1},
      {"own type of the same name",
       "module UserConfig where\ndata UserConfig = UserConfig Int deriving Show\n"
       "config :: UserConfig\nconfig = UserConfig 3\n",
       "Config loading failed: the interpreter's value cannot be read as a UserConfig: ",
       "rewardConfig", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Overwrites the previous case's file, so each interpret call sees exactly one text at the
    // same path.
    const std::string path = writeFile("UserConfig.hs", c.text);
    ConfigResult loaded = interpret(path);
    ASSERT_FALSE(loaded.ok());
    EXPECT_TRUE(startsWith(loaded.error(), c.prefix)) << loaded.error();
    // An empty mentions is found in any text, so the cases that leave it empty check the prefix
    // alone.
    EXPECT_NE(loaded.error().find(c.mentions), std::string::npos) << loaded.error();
    // -1 marks the errors that are no list of compiler messages; counting is skipped for them.
    if (c.messages >= 0) {
      // Splits the error text into messages again. A source line quoted by GHC, such as the one
      // with "note: error: x", must not be counted as a message of its own, so that case expects
      // 1.
      Config::Diagnostics d = Config::readDiagnostics(loaded.error());
      EXPECT_EQ(static_cast<int>(d.loadErrors.size() + d.promptErrors.size()), c.messages)
          << loaded.error();
    }
    // Whatever went wrong, the user's file has to stay as it was written.
    EXPECT_EQ(disk_.readFile(path), c.text);
  }
}

TEST_P(GhcTest, BrokenToolchainIsAnInterpreterFailureGhc) {
  // The file itself is valid, so a failure below can come only from the changed settings.
  const std::string path = writeFile("UserConfig.hs", Config::prettyConfig(Config::defaultConfig()));
  struct Case {
    std::string name;
    GhcSettings settings;
    std::string expected;  // the error text starts with it
  };
  GhcSettings noCompiler = settings();
  noCompiler.executable = tmp_.path() + "/no-such-ghc";
  // No path at all must give a message of its own and not the "cannot start GHC" of a wrong path.
  GhcSettings notBuilt = settings();
  notBuilt.executable = "";
  GhcSettings noLibDir = settings();
  noLibDir.libDir = tmp_.path() + "/no-such-libdir";
  // This directory exists but holds no GHC library, so the check for a missing directory passes
  // and the failure comes later. Only the common prefix is expected for it.
  GhcSettings wrongLibDir = settings();
  wrongLibDir.libDir = tmp_.path();
  GhcSettings noSource = settings();
  noSource.searchPath = tmp_.path() + "/src";
  std::vector<Case> cases = {
      {"missing compiler", noCompiler,
       "GHC error loading config: cannot start GHC: " + noCompiler.executable +
           ": No such file or directory"},
      {"no compiler at build time", notBuilt,
       "GHC error loading config: no GHC compiler was found when the program was built"},
      {"missing library directory", noLibDir,
       "GHC error loading config: GHC library directory not found: \"" + noLibDir.libDir + "\""},
      {"library directory of no compiler", wrongLibDir, "GHC error loading config: "},
  };
  // With the package, missing sources are no fault (the schema package's
  // own tests show it); without one, nothing can serve.
  if (!compiled()) {
    // The two spaces in the expected text are right: the package directory is empty in this
    // variant and is printed between them.
    cases.push_back({"no schema modules under the search path", noSource,
                     "GHC error loading config: schema modules not found in " +
                         noSource.searchPath + ", and the package in  cannot serve"});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConfigResult loaded = Config::interpretConfigFile(path, c.settings);
    ASSERT_FALSE(loaded.ok());
    EXPECT_TRUE(startsWith(loaded.error(), c.expected)) << loaded.error();
  }
}

TEST_P(GhcTest, EvaluationThatNeverEndsIsStoppedGhc) {
  // The list has no end, so its length is never found. The file compiles without complaint, and
  // only the time limit can end the run.
  const std::string text =
      defaultFileWith("rcCollectionLevel = 50", "rcCollectionLevel = length [1 ..]");
  const std::string path = writeFile("UserConfig.hs", text);
  GhcSettings limited = settings();
  limited.timeLimit = 1500ms;
  ConfigResult loaded = Config::interpretConfigFile(path, limited);
  ASSERT_FALSE(loaded.ok());
  // The whole text is compared, including the limit in milliseconds, so a change in the units or
  // the wording is noticed.
  EXPECT_EQ(loaded.error(),
            "Config loading failed: GHC did not finish within 1500 milliseconds and was "
            "stopped; the configuration may never finish evaluating");
  EXPECT_EQ(disk_.readFile(path), text);
}

TEST_P(GhcTest, AStoppedRunLeavesNothingInTheTemporaryDirectoryGhc) {
  const std::string path = writeFile(
      "UserConfig.hs", defaultFileWith("rcCollectionLevel = 50", "rcCollectionLevel = length [1 ..]"));
  // A directory apart from tmp_, which already holds the configuration file; here any entry left
  // at the end comes from the run.
  Platform::TempDir usual;
  // Set before the run, so that its temporary files are made where the test can look for them.
  Platform::ScopedEnvironmentVariable tmpdir("TMPDIR", usual.path());
  GhcSettings limited = settings();
  // Long enough for GHC to reach the evaluation, with its files made.
  limited.timeLimit = 4000ms;
  ConfigResult loaded = Config::interpretConfigFile(path, limited);
  ASSERT_FALSE(loaded.ok());
  EXPECT_EQ(loaded.error().rfind("Config loading failed: GHC did not finish within", 0), 0u)
      << loaded.error();
  // Stopping the child by force gives it no chance to tidy up, so the loader has to remove the
  // run's files itself.
  EXPECT_EQ(disk_.listDirectory(usual.path()).names, std::vector<std::string>{});
}

// A shell left in a removed directory: GHC runs in a directory of its own.
TEST_P(GhcTest, LoadsFromAWorkingDirectoryThatIsGoneGhc) {
  Config::UserConfig config = Config::defaultConfig();
  config.topN = 9;
  const std::string path = writeFile("UserConfig.hs", Config::prettyConfig(config));
  const std::string gone = tmp_.path() + "/gone";
  ASSERT_TRUE(std::filesystem::create_directory(gone));
  // The process enters the directory first and removes it afterwards; from then on its working
  // directory has no name, and a relative path would lead nowhere.
  ASSERT_EQ(::chdir(gone.c_str()), 0);
  ASSERT_TRUE(std::filesystem::remove(gone));
  ConfigResult loaded = interpret(path);
  // Goes back before the result is checked, since a failing ASSERT would otherwise leave the
  // process in the removed directory.
  ASSERT_EQ(::chdir(tmp_.path().c_str()), 0);
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  EXPECT_TRUE(loaded.config() == config) << Core::show(loaded.config());
}

// The child ends as soon as its answer is out, and neither it nor its run's
// directory outlives the load.
TEST_P(GhcTest, AGoodLoadLeavesNoChildAndNoRunDirectoryGhc) {
  const std::string path = writeFile("UserConfig.hs", Config::prettyConfig(Config::defaultConfig()));
  Platform::TempDir usual;
  Platform::ScopedEnvironmentVariable tmpdir("TMPDIR", usual.path());
  ConfigResult loaded = interpret(path);
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  // The run's directory must be gone by the time the load returns, not some time later.
  EXPECT_EQ(disk_.listDirectory(usual.path()).names, std::vector<std::string>{});
  // Cleared so that the ECHILD below can come only from this waitpid call.
  errno = 0;
  // waitpid gives -1 with ECHILD only when the process has no children at all. A child still
  // running would give 0, and one that ended without being waited for would give its process id.
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

// Whatever a file's own options have GHC write goes to the run's directory:
// nothing into the build's package or the schema's sources, nothing beside
// the file, and the package is still taken afterwards.
TEST_P(GhcTest, AFileThatAsksForObjectCodeWritesNothingOutsideItsRunGhc) {
  // Both snapshots are taken before the first load and compared after the last, so a file written
  // by either set of options is seen.
  const std::vector<std::string> packageBefore = ConfigTest::treeSnapshot(Config::kSchemaPackageDirectory);
  const std::vector<std::string> sourcesBefore = ConfigTest::treeSnapshot(Config::kSchemaSourceDirectory);
  const std::string dir = tmp_.path() + "/quillfen-optimizer";
  ASSERT_EQ(disk_.makeDirectories(dir), std::nullopt);
  for (const char* options : {"-fobject-code", "-fobject-code -dynamic-too -fwrite-ide-info"}) {
    SCOPED_TRACE(options);
    const std::string text = std::string("{-# OPTIONS_GHC ") + options + " #-}\n" +
                             Config::prettyConfig(Config::defaultConfig());
    const std::string path = dir + "/UserConfig.hs";
    ASSERT_EQ(disk_.writeFile(path, text), std::nullopt);
    ConfigResult loaded = interpret(path);
    // Whether GHC accepts these options is left open. If the load succeeds the value must be
    // right, but the point of the test is what lies on the disk afterwards.
    if (loaded.ok()) {
      EXPECT_TRUE(loaded.config() == Config::defaultConfig());
    }
    EXPECT_EQ(disk_.readFile(path), text);
    // Object or interface files beside the configuration would appear in this listing.
    EXPECT_EQ(disk_.listDirectory(dir).names, std::vector<std::string>{"UserConfig.hs"});
  }
  EXPECT_EQ(ConfigTest::treeSnapshot(Config::kSchemaPackageDirectory), packageBefore);
  EXPECT_EQ(ConfigTest::treeSnapshot(Config::kSchemaSourceDirectory), sourcesBefore);
  // Beyond unchanged files, the package must still pass the same check that SetUp makes, or later
  // loads could no longer use it.
  EXPECT_TRUE(Config::schemaPackageMatches(disk_, Config::kSchemaSourceDirectory,
                                           Config::kSchemaPackageDirectory, Config::kGhcVersion));
}

// A configuration that keeps a long list runs into the child's heap limit
// long before its time limit: a failed load that names the overflow.
TEST_P(GhcTest, AConfigurationThatOutgrowsTheHeapLimitFailsGhc) {
  Config::ConfigEnvironment env = environment();
  const std::string dir = tmp_.path() + "/quillfen-optimizer";
  env.configDirectory = [dir] { return Config::ConfigDirectory{dir, ""}; };
  // Replaces the function set by environment(), which would use the normal time limit.
  env.interpret = [s = settings()](const std::string& path) {
    GhcSettings patient = s;
    patient.timeLimit = std::chrono::seconds(120);  // the heap, not the clock, must end it
    return Config::interpretConfigFile(path, patient);
  };
  // Both sum and length use xs, so the elements that sum has passed must be kept for length. With
  // a single use the garbage collector could free them on the way, and the memory would not grow.
  const std::string text = defaultFileWith(
      "topN = 20", "topN = let xs = [1 .. 10 ^ (10 :: Int)] in sum xs + length xs");
  ASSERT_EQ(disk_.makeDirectories(dir), std::nullopt);
  ASSERT_EQ(disk_.writeFile(dir + "/UserConfig.hs", text), std::nullopt);
  ConfigResult loaded = Config::loadConfig(env, Log::nullLogger);
  ASSERT_FALSE(loaded.ok());
  // Compares the first line only, since GHC may add details after it. Without a line break, find
  // gives npos and substr returns the whole text.
  EXPECT_EQ(loaded.error().substr(0, loaded.error().find('\n')),
            "Config evaluation error: heap overflow");
  EXPECT_EQ(disk_.readFile(dir + "/UserConfig.hs"), text);
}

TEST_P(GhcTest, LoadConfigLogsAndLeavesAFailedFileUntouchedGhc) {
  Config::ConfigEnvironment env = environment();
  const std::string dir = tmp_.path() + "/quillfen-optimizer";
  env.configDirectory = [dir] { return Config::ConfigDirectory{dir, ""}; };
  const std::string file = dir + "/UserConfig.hs";

  std::vector<Log::LogMsg> log;
  Log::Logger logger = [&log](const Log::LogMsg& m) { log.push_back(m); };
  // There is no file yet, so this load writes the defaults; its two messages are the one from the
  // save and the one from the creation.
  ConfigResult created = Config::loadConfig(env, logger);
  ASSERT_TRUE(created.ok()) << created.error();
  ASSERT_EQ(log.size(), 2u);

  log.clear();
  // The file now exists, so this time the defaults come back through GHC and a single message is
  // logged.
  ConfigResult loaded = Config::loadConfig(env, logger);
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  EXPECT_TRUE(loaded.config() == Config::defaultConfig());
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], (Log::LogMsg{Log::Severity::Info, Log::Audience::Developer,
                                 Log::Component::Config, "Loaded config from: " + file}));

  // One closing brace too many is enough for a syntax error, while the rest of the file stays as
  // the program wrote it.
  const std::string broken = defaultFileWith("    }\n", "    }}\n");
  ASSERT_EQ(disk_.writeFile(file, broken), std::nullopt);
  log.clear();
  ConfigResult failed = Config::loadConfig(env, logger);
  ASSERT_FALSE(failed.ok());
  // The first message names the configuration file by its full path, so the user can find the
  // place to mend.
  EXPECT_TRUE(startsWith(failed.error(), "Config file has errors:\n" + file + ":")) << failed.error();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], (Log::LogMsg{Log::Severity::Warning, Log::Audience::User,
                                 Log::Component::Config, "Config parse error: " + failed.error()}));
  EXPECT_EQ(disk_.readFile(file), broken);
  // Neither the loads nor the failure may leave other files beside the configuration.
  EXPECT_EQ(disk_.listDirectory(dir).names, std::vector<std::string>{"UserConfig.hs"});
}

TEST_P(GhcTest, ProfilesLoadAndMustStillBeTheModuleUserConfigGhc) {
  Config::ConfigEnvironment env = environment();
  const std::string dir = tmp_.path() + "/cfg";
  env.configDirectory = [dir] { return Config::ConfigDirectory{dir, ""}; };
  // The second sample is used so that a load which wrongly fell back to the defaults would be
  // noticed; the list must hold at least two.
  Config::UserConfig config = Config::sampleConfigs()[1].second;
  // Blanks, quotes, a semicolon and $( ) are ordinary characters in a file name. They must reach
  // GHC unchanged, neither run by a shell nor split into several arguments.
  const std::string name = "week end; $(rm -rf x) 'q'";
  ASSERT_EQ(Config::saveProfile(env, name, config), std::nullopt);
  ConfigResult loaded = Config::loadProfile(env, name);
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  EXPECT_TRUE(loaded.config() == config);

  // The longest name whose file name fits the file system's limit.
  const std::string longest(252, 'p');
  ASSERT_EQ(Config::saveProfile(env, longest, config), std::nullopt);
  ConfigResult loadedLongest = Config::loadProfile(env, longest);
  ASSERT_TRUE(loadedLongest.ok()) << loadedLongest.error();
  EXPECT_TRUE(loadedLongest.config() == config);

  const std::string renamed = "module Weekend where\nimport Config.UserConfig\n"
                              "config :: UserConfig\nconfig = defaultConfig\n";
  // Uses the profiles directory that the saves above have made. The file is weekend.hs and its
  // module is Weekend, yet it must be refused, because a profile has to declare the module
  // UserConfig whatever its file is called.
  ASSERT_EQ(disk_.writeFile(Config::profilePath(dir, "weekend"), renamed), std::nullopt);
  ConfigResult refused = Config::loadProfile(env, "weekend");
  ASSERT_FALSE(refused.ok());
  EXPECT_TRUE(startsWith(refused.error(), "Config loading not allowed: ")) << refused.error();
}

// A large value leaves the child in blocks, not a write per character: the
// child reports its own count of writes once the value is out.
TEST_P(GhcTest, ALargeValueLeavesTheChildInBlocksGhc) {
  Config::UserConfig config = Config::defaultConfig();
  // Ten to the power 200000 has 200001 digits, so writing character by character would take more
  // than 200000 calls.
  mpz_class large;
  mpz_ui_pow_ui(large.get_mpz_t(), 10, 200000);
  config.rewardConfig.rcBRBValue = Core::Rational(large);
  // Computed, since GHC reads a literal of that length slowly.
  const std::string path = writeFile(
      "UserConfig.hs", defaultFileWith("rcBRBValue = 80 % 1", "rcBRBValue = 10 ^ (200000 :: Int)"));
  std::string expression = Config::ghcEvaluationExpression();
  // The insertion goes just before the exit: earlier the count would miss the value's own writes,
  // and later nothing would run.
  const std::size_t exit = expression.find("System.Posix.Process.exitImmediately");
  ASSERT_NE(exit, std::string::npos) << expression;
  // The counters go to the error stream, so that standard output still holds only what the loader
  // expects to parse.
  expression.insert(exit, "(Prelude.readFile \"/proc/self/io\" Prelude.>>= "
                          "System.IO.hPutStr System.IO.stderr) Prelude.>> ");

  // Runs the child directly instead of through interpretConfigFile, because the test needs its raw
  // error output. The steps after it turn the run into a result, so the value is checked as well.
  const Platform::SubprocessResult run = ConfigTest::runAsTheLoader(settings(), path, expression);
  const ConfigResult loaded = Config::configFromOutcome(
      Config::classifyGhcRun(run, settings().timeLimit, Config::ghcFilePath(path)));
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  EXPECT_TRUE(loaded.config() == config);
  const std::size_t count = run.err.find("syscw: ");
  ASSERT_NE(count, std::string::npos) << run.err;
  // The label "syscw: " is 7 characters long, so the number starts 7 after its beginning; stol
  // stops at the first character that is no digit. 1000 leaves ample room for GHC's other writes
  // and lies far below one per digit.
  EXPECT_LT(std::stol(run.err.substr(count + 7)), 1000) << run.err;
}

// Runs each GhcTest twice: true gives the suffix Compiled, with the schema package, and false
// gives FromSource, without it.
INSTANTIATE_TEST_SUITE_P(SchemaModules, GhcTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Compiled" : "FromSource");
                         });

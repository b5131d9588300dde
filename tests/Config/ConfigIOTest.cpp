/*
 * Checks the saving, loading and listing of configurations and profiles against a disk, an
 * interpreter and a log that the tests can inspect. Each fixture test arranges files on an
 * in-memory disk, calls an operation through one environment, then compares the returned value
 * with what reached the disk, the log and the list of interpreted paths. The environment's
 * functions read the fixture's members when they are called, so a test may change the directory or
 * the interpreter's answer at any time before the operation. The last two tests repeat the main
 * points on a real temporary directory, the second of them through the overloads that find the
 * directory from the process environment.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "Config/ConfigIO.h"
#include "Config/PrettyConfig.h"
#include "Log/LogMsg.h"
#include "Platform/InMemoryDiskInterface.h"
#include "Platform/RealDiskInterface.h"
#include "Platform/ScopedEnvironment.h"
#include "Platform/TempDir.h"

using Config::ConfigResult;
using Log::Audience;
using Log::LogMsg;
using Log::Severity;
using Platform::InMemoryDiskInterface;

namespace {

// Fixes the component to Config, so comparing whole messages also checks that the operations log
// under that component.
LogMsg configMsg(Severity severity, Audience audience, std::string message) {
  return {severity, audience, Log::Component::Config, std::move(message)};
}

// Storage over an in-memory disk; the interpreter is a stand-in that
// records the paths it was asked to load.
class ConfigIOTest : public ::testing::Test {
 protected:
  const std::string dir = "/home/u/.config/quillfen-optimizer";
  const std::string mainFile = dir + "/UserConfig.hs";

  InMemoryDiskInterface disk;
  // Stays empty when an operation settles its answer without the interpreter, which several tests
  // use as proof that a refusal came early enough.
  std::vector<std::string> interpreted;
  // Read at the moment of the call, so a test can replace it after env has been built.
  ConfigResult interpreterAnswer = ConfigResult::success(Config::defaultConfig());
  std::vector<LogMsg> log;
  Log::Logger logger = [this](const LogMsg& m) { log.push_back(m); };
  // Works on the fixture's own disk: what an operation writes through env is read back through
  // disk. The lambdas capture this, so env must not outlive the fixture.
  Config::ConfigEnvironment env{
      disk, [this] { return Config::ConfigDirectory{dir, ""}; },
      [this](const std::string& path) {
        interpreted.push_back(path);
        return interpreterAnswer;
      }};

  // Replaces the directory function by one that has no path and gives a reason instead; the
  // operations are expected to hand that reason on word for word.
  void noDirectory() {
    env.configDirectory = [] {
      return Config::ConfigDirectory{std::nullopt, "Cannot determine the configuration directory"};
    };
  }
};

// Differs from the defaults in one number, so a test can tell which of several saves a file came
// from.
Config::UserConfig withBudget(std::uint32_t budget) {
  Config::UserConfig config = Config::defaultConfig();
  config.budgetTickets = budget;
  return config;
}

}  // namespace

// ---- saveConfig ---------------------------------------------------------

TEST_F(ConfigIOTest, SaveCreatesTheDirectoryAndReplacesTheFile) {
  // A save result is an optional error text, so nullopt means success. The disk starts empty,
  // hence this first save also has to make the directory.
  ASSERT_EQ(Config::saveConfig(env, logger, withBudget(1)), std::nullopt);
  ASSERT_EQ(disk.writeFile(mainFile, "-- edited by hand\n"), std::nullopt);
  ASSERT_EQ(Config::saveConfig(env, logger, withBudget(2)), std::nullopt);
  EXPECT_EQ(disk.readFile(mainFile), Config::prettyConfig(withBudget(2)));
  // Two saves give two equal messages; the hand edit between them goes straight to the disk and
  // logs nothing.
  const LogMsg saved = configMsg(Severity::Info, Audience::Developer, "Saved config to: " + mainFile);
  EXPECT_EQ(log, (std::vector<LogMsg>{saved, saved}));
}

// Runs three obstacles through the same checks. The returned text is the bare description, while
// the log carries it behind "Failed to save config: ".
TEST_F(ConfigIOTest, FailedSaveReturnsTheDescriptionAndLogsItPrefixed) {
  struct Case {
    std::string name;
    std::function<void(InMemoryDiskInterface&)> setUp;
    std::string failure;
  };
  const std::vector<Case> cases = {
      {"read-only main file",
       [&](InMemoryDiskInterface& d) {
         // A failing ASSERT returns from this lambda only, so the test body would go on with a
         // half-prepared disk.
         ASSERT_EQ(d.makeDirectories(dir), std::nullopt);
         ASSERT_EQ(d.writeFile(mainFile, "kept"), std::nullopt);
         d.makeReadOnly(mainFile);
       },
       mainFile + ": openFile: Permission denied"},
      {"directory where the file should be",
       [&](InMemoryDiskInterface& d) { ASSERT_EQ(d.makeDirectories(mainFile), std::nullopt); },
       mainFile + ": openFile: Is a directory"},
      {"file where the directory should be",
       [&](InMemoryDiskInterface& d) {
         // Only the parent is made, because dir itself must be a plain file. The expected error
         // therefore names dir and not the main file below it.
         ASSERT_EQ(d.makeDirectories("/home/u/.config"), std::nullopt);
         ASSERT_EQ(d.writeFile(dir, "kept"), std::nullopt);
       },
       dir + ": createDirectory: Not a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InMemoryDiskInterface fresh;
    c.setUp(fresh);
    // Takes the fixture's directory function and interpreter but a new disk, so one case's files
    // cannot affect the next.
    Config::ConfigEnvironment local{fresh, env.configDirectory, env.interpret};
    // The log is shared by the cases; without this the second case would also see the first one's
    // warning.
    log.clear();
    EXPECT_EQ(Config::saveConfig(local, logger, Config::defaultConfig()), c.failure);
    EXPECT_EQ(log, (std::vector<LogMsg>{configMsg(Severity::Warning, Audience::User,
                                                  "Failed to save config: " + c.failure)}));
    // Holds for each obstacle: the old text is kept, the path is a directory, or there is no file
    // at all.
    EXPECT_NE(fresh.readFile(mainFile), Config::prettyConfig(Config::defaultConfig()));
  }
}

// With no directory known, saving and loading return the reason, while listing gives an empty
// list.
TEST_F(ConfigIOTest, UnknownDirectoryIsAnErrorTextNotAThrow) {
  noDirectory();
  EXPECT_EQ(Config::saveConfig(env, logger, Config::defaultConfig()),
            "Cannot determine the configuration directory");
  EXPECT_EQ(Config::saveProfile(env, "p", Config::defaultConfig()),
            "Cannot determine the configuration directory");
  EXPECT_EQ(Config::loadConfig(env, logger).error(), "Cannot determine the configuration directory");
  EXPECT_EQ(Config::loadProfile(env, "p").error(), "Cannot determine the configuration directory");
  EXPECT_TRUE(Config::listProfiles(env).empty());
  // This call has no result to look at, so the write counter below is what shows that it did
  // nothing.
  Config::ensureConfigExists(env);
  EXPECT_EQ(disk.writeAttempts(), 0);
  EXPECT_TRUE(interpreted.empty());
}

// ---- ensureConfigExists -------------------------------------------------

TEST_F(ConfigIOTest, EnsureWritesDefaultsOnlyWhenTheFileIsMissing) {
  Config::ensureConfigExists(env);
  EXPECT_EQ(disk.readFile(mainFile), Config::prettyConfig(Config::defaultConfig()));
  // The text is no valid configuration on purpose: the second call must go by the file's existence
  // and not judge its content.
  ASSERT_EQ(disk.writeFile(mainFile, "not even a module"), std::nullopt);
  Config::ensureConfigExists(env);
  EXPECT_EQ(disk.readFile(mainFile), "not even a module");
  EXPECT_TRUE(log.empty());
}

TEST_F(ConfigIOTest, EnsureOverADirectoryFailsSilently) {
  ASSERT_EQ(disk.makeDirectories(mainFile), std::nullopt);
  Config::ensureConfigExists(env);
  // A directory does not pass for an existing main file, so one write is tried and fails. No error
  // comes back, which leaves the counter and the surviving directory as the evidence.
  EXPECT_EQ(disk.writeAttempts(), 1);
  EXPECT_TRUE(disk.isDirectory(mainFile));
}

// ---- Profiles -----------------------------------------------------------

TEST_F(ConfigIOTest, ProfilesAreNamedFilesInTheProfilesDirectory) {
  // Listing before anything was saved is no error, and it must not create the directory as a side
  // effect.
  EXPECT_TRUE(Config::listProfiles(env).empty());
  EXPECT_FALSE(disk.isDirectory(dir));
  // The extension is added to any accepted name, even an odd one: "" becomes ".hs", ".." becomes
  // "...hs" and "x.hs" becomes "x.hs.hs". That is why ".." can be a profile name without leading
  // to the parent directory.
  for (const std::string name : {"weekend", "", "..", "x.hs", "with space"}) {
    ASSERT_EQ(Config::saveProfile(env, name, withBudget(7)), std::nullopt) << name;
  }
  for (const std::string file : {"weekend.hs", ".hs", "...hs", "x.hs.hs", "with space.hs"}) {
    EXPECT_EQ(disk.readFile(dir + "/profiles/" + file), Config::prettyConfig(withBudget(7))) << file;
  }
  // Listing takes one ".hs" off again, so the saved names come back exactly, here in the order in
  // which they were saved.
  EXPECT_EQ(Config::listProfiles(env),
            (std::vector<std::string>{"weekend", "", "..", "x.hs", "with space"}));
  EXPECT_TRUE(log.empty());
}

TEST_F(ConfigIOTest, NamesThatAreNotPlainAreRefusedBeforeTheDisk) {
  // A slash anywhere, even at the end, or a NUL byte makes a name unfit. The explicit length 5
  // keeps the NUL and the x after it; from the bare literal the string would end at "nul", which
  // is a plain name.
  const std::vector<std::string> names = {"a/b", "/abs", "../up", std::string("nul\0x", 5), "dir/"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(Config::isPlainFileName(name));
    Config::SaveResult saved = Config::saveProfile(env, name, Config::defaultConfig());
    // A value here means the save failed, the reverse of ok() on a load result.
    ASSERT_TRUE(saved.has_value());
    EXPECT_NE(saved->find("not a plain file name"), std::string::npos);
    ConfigResult loaded = Config::loadProfile(env, name);
    ASSERT_FALSE(loaded.ok());
    EXPECT_NE(loaded.error().find("not a plain file name"), std::string::npos);
  }
  // The refusal comes before any preparation: no write is tried and not even the configuration
  // directory appears.
  EXPECT_EQ(disk.writeAttempts(), 0);
  EXPECT_FALSE(disk.isDirectory(dir));
  EXPECT_TRUE(interpreted.empty());
}

// The match is on the exact ending, so "b.HS", "c.hs.bak" and "d" drop out. Only the last
// extension is removed, which turns "e.f.hs" into "e.f" and ".hs" into the empty name.
TEST_F(ConfigIOTest, ListingKeepsOnlyExactHsExtensionsInListingOrder) {
  ASSERT_EQ(disk.makeDirectories(dir + "/profiles"), std::nullopt);
  for (const char* entry : {"a.hs", "b.HS", "c.hs.bak", "d", ".hs"}) {
    ASSERT_EQ(disk.writeFile(dir + "/profiles/" + entry, ""), std::nullopt);
  }
  // A directory with the right ending is listed too: the listing goes by names and not by the kind
  // of entry.
  ASSERT_EQ(disk.makeDirectories(dir + "/profiles/e.f.hs"), std::nullopt);
  EXPECT_EQ(Config::listProfiles(env), (std::vector<std::string>{"a", "", "e.f"}));
}

// A missing profiles directory gives an empty list, but one that exists and cannot be listed
// throws, so a caller can tell "no profiles" from "unknown".
TEST_F(ConfigIOTest, FailedListingIsPassedOn) {
  ASSERT_EQ(disk.makeDirectories(dir + "/profiles"), std::nullopt);
  disk.failListing(dir + "/profiles");
  EXPECT_THROW(Config::listProfiles(env), Config::ConfigIOError);
}

TEST_F(ConfigIOTest, LoadProfileLooksForTheNameWithHsAppended) {
  EXPECT_EQ(Config::loadProfile(env, "weekend").error(), "Profile not found: weekend");
  // Stored as "x.hs.hs". Loading "x" looks for "x.hs", which does not exist, so the name a user
  // typed with its extension is found only under that same name.
  ASSERT_EQ(Config::saveProfile(env, "x.hs", Config::defaultConfig()), std::nullopt);
  EXPECT_EQ(Config::loadProfile(env, "x").error(), "Profile not found: x");
  EXPECT_TRUE(interpreted.empty());
  EXPECT_TRUE(Config::loadProfile(env, "x.hs").ok());
  EXPECT_EQ(interpreted, std::vector<std::string>{dir + "/profiles/x.hs.hs"});
  EXPECT_TRUE(log.empty());
}

// ---- loadConfig ---------------------------------------------------------

TEST_F(ConfigIOTest, MissingMainFileIsCreatedWithDefaults) {
  // The defaults are returned directly after the write, so a first start does not need the
  // interpreter.
  ConfigResult loaded = Config::loadConfig(env, logger);
  ASSERT_TRUE(loaded.ok());
  EXPECT_TRUE(loaded.config() == Config::defaultConfig());
  EXPECT_EQ(disk.readFile(mainFile), Config::prettyConfig(Config::defaultConfig()));
  EXPECT_TRUE(interpreted.empty());
  // The first message comes from the save inside the load, the second from the load itself; their
  // order is part of the check.
  EXPECT_EQ(log, (std::vector<LogMsg>{
                     configMsg(Severity::Info, Audience::Developer, "Saved config to: " + mainFile),
                     configMsg(Severity::Info, Audience::User,
                               "Created default config at: " + mainFile)}));
}

// A directory at the main file's path counts as a missing file, so the load takes the creating
// route and fails there. The save and the load each log a warning with their own prefix, and the
// caller gets the text without either.
TEST_F(ConfigIOTest, DirectoryNamedLikeTheMainFileFailsTheInitialWrite) {
  ASSERT_EQ(disk.makeDirectories(mainFile), std::nullopt);
  ConfigResult loaded = Config::loadConfig(env, logger);
  const std::string failure = mainFile + ": openFile: Is a directory";
  ASSERT_FALSE(loaded.ok());
  EXPECT_EQ(loaded.error(), failure);
  EXPECT_TRUE(interpreted.empty());
  EXPECT_EQ(log, (std::vector<LogMsg>{
                     configMsg(Severity::Warning, Audience::User, "Failed to save config: " + failure),
                     configMsg(Severity::Warning, Audience::User,
                               "Failed to write initial config: " + failure)}));
}

TEST_F(ConfigIOTest, ExistingMainFileGoesToTheInterpreter) {
  // Saved with the null logger so that the log below holds the load's message alone.
  ASSERT_EQ(Config::saveConfig(env, Log::nullLogger, withBudget(9)), std::nullopt);
  interpreterAnswer = ConfigResult::success(withBudget(9));
  ConfigResult loaded = Config::loadConfig(env, logger);
  ASSERT_TRUE(loaded.ok());
  EXPECT_TRUE(loaded.config() == withBudget(9));
  EXPECT_EQ(interpreted, std::vector<std::string>{mainFile});
  EXPECT_EQ(log, (std::vector<LogMsg>{configMsg(Severity::Info, Audience::Developer,
                                                "Loaded config from: " + mainFile)}));
}

TEST_F(ConfigIOTest, FailedLoadIsLoggedAndTheFileKept) {
  ASSERT_EQ(disk.makeDirectories(dir), std::nullopt);
  ASSERT_EQ(disk.writeFile(mainFile, "broken"), std::nullopt);
  // The setup's own write is counted too, so the check at the end compares with this number and
  // not with zero.
  const int writes = disk.writeAttempts();
  interpreterAnswer = ConfigResult::failure("Config file has errors:\na\nb\n");
  ConfigResult loaded = Config::loadConfig(env, logger);
  ASSERT_FALSE(loaded.ok());
  // The interpreter's text is returned unchanged; only the logged copy gets the prefix "Config
  // parse error: ".
  EXPECT_EQ(loaded.error(), "Config file has errors:\na\nb\n");
  EXPECT_EQ(log, (std::vector<LogMsg>{configMsg(Severity::Warning, Audience::User,
                                                "Config parse error: Config file has errors:\na\nb\n")}));
  EXPECT_EQ(disk.readFile(mainFile), "broken");
  EXPECT_EQ(disk.writeAttempts(), writes);
}

TEST_F(ConfigIOTest, FilesThatMustNotBeReadFailBeforeTheInterpreter) {
  struct Case {
    std::string name;
    // Puts the unreadable file at a given path, so that the same case can serve the main file and
    // a profile.
    std::function<void(InMemoryDiskInterface&, const std::string&)> place;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"FIFO or device",
       [](InMemoryDiskInterface& d, const std::string& f) { d.makeSpecialFile(f); },
       ": not a regular file"},
      {"one byte over 16 MiB",
       [](InMemoryDiskInterface& d, const std::string& f) {
         // One byte more than the limit is the smallest size that must be refused.
         ASSERT_EQ(d.writeFile(f, std::string(Platform::kMaxReadableFileBytes + 1, ' ')),
                   std::nullopt);
       },
       ": larger than 16 MiB"},
  };
  const std::string profile = dir + "/profiles/p.hs";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InMemoryDiskInterface fresh;
    ASSERT_EQ(fresh.makeDirectories(dir + "/profiles"), std::nullopt);
    c.place(fresh, mainFile);
    c.place(fresh, profile);
    Config::ConfigEnvironment local{fresh, env.configDirectory, env.interpret};
    // Counted after the files are in place, so that any later write, such as defaults put over the
    // refused file, would show.
    const int writes = fresh.writeAttempts();
    log.clear();
    EXPECT_EQ(Config::loadConfig(local, logger).error(), mainFile + c.reason);
    EXPECT_EQ(log, (std::vector<LogMsg>{configMsg(Severity::Warning, Audience::User,
                                                  "Config parse error: " + mainFile + c.reason)}));
    // A profile is refused for the same reason as the main file, with its own path in front.
    EXPECT_EQ(Config::loadProfile(local, "p").error(), profile + c.reason);
    EXPECT_EQ(fresh.writeAttempts(), writes);
  }
  EXPECT_TRUE(interpreted.empty());
}

// ---- On a real temporary directory ---------------------------------------

TEST(ConfigIORealDisk, SaveListAndRefuseOnTheRealDisk) {
  Platform::TempDir tmp;
  Platform::RealDiskInterface disk;
  // None of these levels exists yet, so the save has to create several directories at once.
  const std::string dir = tmp.path() + "/deep/er/quillfen-optimizer";
  Config::ConfigEnvironment env{disk, [dir] { return Config::ConfigDirectory{dir, ""}; },
                                [](const std::string&) { return ConfigResult::failure("unused"); }};
  ASSERT_EQ(Config::saveConfig(env, Log::nullLogger, Config::defaultConfig()), std::nullopt);
  EXPECT_EQ(disk.readFile(dir + "/UserConfig.hs"), Config::prettyConfig(Config::defaultConfig()));

  ASSERT_EQ(disk.makeDirectories(dir + "/profiles/e.f.hs"), std::nullopt);
  for (const char* entry : {"a.hs", "b.HS", "c.hs.bak", "d", ".hs"}) {
    ASSERT_EQ(disk.writeFile(dir + "/profiles/" + entry, ""), std::nullopt);
  }
  std::vector<std::string> names = Config::listProfiles(env);
  // A real file system promises no order for directory entries, so the names are sorted before
  // comparing.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"", "a", "e.f"}));

  const std::string blocked = tmp.path() + "/file";
  ASSERT_EQ(disk.writeFile(blocked, "x"), std::nullopt);
  // The path now leads through a regular file. The error names that file, the first part that
  // cannot be a directory, and not the "/app" below it.
  env.configDirectory = [blocked] { return Config::ConfigDirectory{blocked + "/app", ""}; };
  EXPECT_EQ(Config::saveConfig(env, Log::nullLogger, Config::defaultConfig()),
            blocked + ": createDirectory: Not a directory");
  EXPECT_EQ(Config::saveProfile(env, "p", Config::defaultConfig()),
            blocked + ": createDirectory: Not a directory");
  // A path that cannot exist is treated like an absent one and does not throw.
  EXPECT_TRUE(Config::listProfiles(env).empty());
}

TEST(ConfigIORealDisk, OperationsFollowTheXdgConfigurationDirectory) {
  Platform::TempDir tmp;
  // Has to be set before the calls below, since the overloads without an environment work out
  // their directory themselves.
  Platform::ScopedEnvironmentVariable xdg("XDG_CONFIG_HOME", tmp.path());
  const std::string file = tmp.path() + "/quillfen-optimizer/UserConfig.hs";
  Platform::RealDiskInterface disk;

  // The directory in the file's place makes the load fail before any interpreter is needed, so
  // this test runs without a compiler.
  ASSERT_EQ(disk.makeDirectories(file), std::nullopt);
  std::vector<LogMsg> log;
  Log::Logger logger = [&log](const LogMsg& m) { log.push_back(m); };
  ConfigResult loaded = Config::loadConfig(logger);
  const std::string failure = file + ": openFile: Is a directory";
  ASSERT_FALSE(loaded.ok());
  EXPECT_EQ(loaded.error(), failure);
  EXPECT_EQ(log, (std::vector<LogMsg>{
                     configMsg(Severity::Warning, Audience::User, "Failed to save config: " + failure),
                     configMsg(Severity::Warning, Audience::User,
                               "Failed to write initial config: " + failure)}));
  // A failed write leaves no other file beside the obstacle.
  EXPECT_EQ(disk.listDirectory(tmp.path() + "/quillfen-optimizer").names,
            std::vector<std::string>{"UserConfig.hs"});

  // rmdir removes only an empty directory, so its success also shows that nothing was put inside.
  // With the path free, the next call can write the defaults.
  ASSERT_EQ(::rmdir(file.c_str()), 0);
  Config::ensureConfigExists();
  EXPECT_EQ(disk.readFile(file), Config::prettyConfig(Config::defaultConfig()));
  ASSERT_EQ(Config::saveProfile("weekend", withBudget(3)), std::nullopt);
  EXPECT_EQ(Config::listProfiles(), std::vector<std::string>{"weekend"});
  // A missing profile is reported without being interpreted, so this too works where no compiler
  // is installed.
  EXPECT_EQ(Config::loadProfile("workday").error(), "Profile not found: workday");
}

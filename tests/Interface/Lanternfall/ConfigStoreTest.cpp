#include <gtest/gtest.h>

#include <string>

#include "Config/DiskInterface.h"
#include "Config/PrettyConfig.h"
#include "Interface/Lanternfall/ConfigStore.h"

namespace {

using Interface::Lanternfall::FileConfigStore;

const std::string kDir = "/home/user/.config/quillfen-optimizer";
const std::string kFile = kDir + "/UserConfig.hs";
const std::string kBackup = kFile + ".bak";
const std::string kBrokenText = "module UserConfig where\nconfig = defaultConfig {topN = }\n";

// A disk holding the main file; the interpreter accepts only the text that
// the program itself writes.
struct StoreFixture {
  Config::InMemoryDiskInterface disk;
  FileConfigStore store{Config::ConfigEnvironment{
      disk, [] { return Config::ConfigDirectory{kDir, ""}; },
      [this](const std::string& path) {
        auto text = disk.readFile(path);
        if (text && *text == Config::prettyConfig(Config::defaultConfig())) {
          return Config::ConfigResult::success(Config::defaultConfig());
        }
        return Config::ConfigResult::failure("Won't compile: parse error");
      }}};

  explicit StoreFixture(const std::string& mainText) {
    disk.makeDirectories(kDir);
    disk.writeFile(kFile, mainText);
  }
};

Config::UserConfig withBudget(std::uint32_t budget) {
  Config::UserConfig config = Config::defaultConfig();
  config.budgetTickets = budget;
  return config;
}

TEST(FileConfigStore, AFileThatFailedToLoadIsKeptBesideItBeforeTheFirstSave) {
  StoreFixture fixture(kBrokenText);
  ASSERT_FALSE(fixture.store.load().ok());

  EXPECT_EQ(fixture.store.save(withBudget(42)), std::nullopt);
  EXPECT_EQ(fixture.disk.readFile(kBackup), kBrokenText);
  EXPECT_EQ(fixture.disk.readFile(kFile), Config::prettyConfig(withBudget(42)));

  // Later saves replace only the main file: the kept copy stays the user's.
  EXPECT_EQ(fixture.store.save(withBudget(43)), std::nullopt);
  EXPECT_EQ(fixture.disk.readFile(kBackup), kBrokenText);
}

TEST(FileConfigStore, WhenTheCopyCannotBeWrittenTheFileIsLeftAsItIs) {
  StoreFixture fixture(kBrokenText);
  fixture.disk.writeFile(kBackup, "older copy");
  fixture.disk.makeReadOnly(kBackup);
  ASSERT_FALSE(fixture.store.load().ok());

  EXPECT_NE(fixture.store.save(withBudget(42)), std::nullopt);
  EXPECT_EQ(fixture.disk.readFile(kFile), kBrokenText);
}

TEST(FileConfigStore, ALoadedFileIsReplacedWithoutACopy) {
  StoreFixture fixture(Config::prettyConfig(Config::defaultConfig()));
  ASSERT_TRUE(fixture.store.load().ok());

  EXPECT_EQ(fixture.store.save(withBudget(42)), std::nullopt);
  EXPECT_FALSE(fixture.disk.isFile(kBackup));
  EXPECT_EQ(fixture.disk.readFile(kFile), Config::prettyConfig(withBudget(42)));
}

}  // namespace

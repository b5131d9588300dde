#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Config/PrettyConfig.h"
#include "Interface/Lanternfall/ConfigStore.h"
#include "Platform/InMemoryDiskInterface.h"
#include "Platform/RealDiskInterface.h"
#include "Platform/TempDir.h"

namespace {

using Interface::Lanternfall::FileConfigStore;

const std::string kDir = "/home/user/.config/quillfen-optimizer";
const std::string kFile = kDir + "/UserConfig.hs";
const std::string kBackup = kFile + ".bak";
const std::string kBrokenText = "module UserConfig where\nconfig = defaultConfig {topN = }\n";

// A disk holding the main file; the interpreter accepts only the text that
// the program itself writes.
struct StoreFixture {
  Platform::InMemoryDiskInterface disk;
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

// Files that must not be read, on the real disk: the load fails at once,
// without the interpreter, and the next save keeps a large file whole
// beside it and leaves anything else as it is.
TEST(FileConfigStoreOnDisk, FilesThatMustNotBeReadFailAtOnce) {
  namespace fs = std::filesystem;
  struct Case {
    std::string name;
    std::function<void(const Platform::TempDir& tmp, const std::string& file)> place;
    std::string reason;
    bool saved;
  };
  const std::vector<Case> cases = {
      {"FIFO",
       [](const Platform::TempDir&, const std::string& f) {
         ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0);
       },
       ": not a regular file", false},
      {"link to /dev/zero",
       [](const Platform::TempDir& tmp, const std::string& f) {
         fs::create_symlink(tmp.device("zero", "/dev/zero"), f);
       },
       ": not a regular file", false},
      {"one byte over 16 MiB",
       [](const Platform::TempDir&, const std::string& f) {
         int fd = ::open(f.c_str(), O_WRONLY | O_CREAT, 0644);
         ASSERT_GE(fd, 0);
         EXPECT_EQ(::ftruncate(fd, (16 << 20) + 1), 0);
         ::close(fd);
       },
       ": larger than 16 MiB", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Platform::TempDir tmp;
    Platform::RealDiskInterface disk;
    const std::string file = tmp.path() + "/UserConfig.hs";
    c.place(tmp, file);
    int interpreted = 0;
    FileConfigStore store{Config::ConfigEnvironment{
        disk, [&tmp] { return Config::ConfigDirectory{tmp.path(), ""}; },
        [&interpreted](const std::string&) {
          ++interpreted;
          return Config::ConfigResult::failure("unused");
        }}};
    Config::ConfigResult loaded = store.load();
    ASSERT_FALSE(loaded.ok());
    EXPECT_EQ(loaded.error(), file + c.reason);
    EXPECT_EQ(interpreted, 0);

    const fs::file_status before = fs::status(file);
    const Config::SaveResult saved = store.save(withBudget(42));
    if (c.saved) {
      EXPECT_EQ(saved, std::nullopt);
      EXPECT_EQ(fs::file_size(file + ".bak"), (16u << 20) + 1);
      EXPECT_EQ(disk.readFile(file), Config::prettyConfig(withBudget(42)));
    } else {
      EXPECT_EQ(saved, file + ": not a regular file");
      EXPECT_EQ(fs::status(file).type(), before.type());
      EXPECT_FALSE(fs::exists(file + ".bak"));
    }
  }
}

}  // namespace

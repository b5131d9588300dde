/*
 * Exercises the store that loads and saves the user's configuration file, first on an in-memory
 * disk and then on the real one. The rule under test is that a file that failed to load is given a
 * second name before a save replaces it, and that this happens once. The store remembers the
 * outcome of load(), so each test calls load() before save(). A save returns nullopt on success
 * and an error text otherwise, and keptFile() tells whether the latest save kept a file.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ActionFixtures.h"
#include "Config/PrettyConfig.h"
#include "Interface/Lanternfall/Budget.h"
#include "Interface/Lanternfall/ConfigStore.h"
#include "Platform/InMemoryDiskInterface.h"
#include "Platform/RealDiskInterface.h"
#include "Platform/TempDir.h"

namespace {

using Interface::Lanternfall::FileConfigStore;

const std::string kDir = "/home/user/.config/quillfen-optimizer";
const std::string kFile = kDir + "/UserConfig.hs";
// The first name tried for a kept file. When it is taken, a number is appended, as in ".bak.1".
const std::string kBackup = kFile + ".bak";
const std::string kBrokenText = "module UserConfig where\nconfig = defaultConfig {topN = }\n";

// A disk holding the main file; the interpreter accepts only the text that
// the program itself writes.
struct StoreFixture {
  // Must be declared before the store, whose initializer is given this disk.
  Platform::InMemoryDiskInterface disk;
  // The interpreter function captures this, so a fixture must stay where it was built; a copy's
  // store would still read the disk of the original.
  FileConfigStore store{Config::ConfigEnvironment{
      disk, [] { return Config::ConfigDirectory{kDir, ""}; },
      [this](const std::string& path) {
        auto text = disk.readFile(path);
        // Text for any settings other than the defaults is refused as well, so the tests load
        // before they save a changed budget.
        if (text && *text == Config::prettyConfig(Config::defaultConfig())) {
          return Config::ConfigResult::success(Config::defaultConfig());
        }
        // Also reached when the file cannot be read, since readFile then returns no text.
        return Config::ConfigResult::failure("Won't compile: parse error");
      }}};

  // The store is built before this body writes the file. That works because its functions look at
  // the disk only when they are called.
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

// The name from keptFile() belongs to the latest save alone: the first save reports the backup,
// the second one reports nothing although the backup still exists.
TEST(FileConfigStore, AFileThatFailedToLoadIsKeptBesideItBeforeTheFirstSave) {
  StoreFixture fixture(kBrokenText);
  ASSERT_FALSE(fixture.store.load().ok());

  EXPECT_EQ(fixture.store.save(withBudget(42)), std::nullopt);
  EXPECT_EQ(fixture.store.keptFile(), kBackup);
  EXPECT_EQ(fixture.disk.readFile(kBackup), kBrokenText);
  EXPECT_EQ(fixture.disk.readFile(kFile), Config::prettyConfig(withBudget(42)));

  // Later saves replace only the main file: the kept copy stays the user's.
  EXPECT_EQ(fixture.store.save(withBudget(43)), std::nullopt);
  EXPECT_EQ(fixture.store.keptFile(), std::nullopt);
  EXPECT_EQ(fixture.disk.readFile(kBackup), kBrokenText);
}

// The backup name is already taken, so the store goes on to ".bak.1" and fails to create it in the
// read-only directory. Keeping comes before writing, so that failure ends the save with the main
// file untouched.
TEST(FileConfigStore, WhenTheFileCannotBeKeptItIsLeftAsItIs) {
  StoreFixture fixture(kBrokenText);
  fixture.disk.writeFile(kBackup, "older copy");
  // Comes after the older copy is written, because the directory takes no new names from here on.
  fixture.disk.makeReadOnly(kDir);
  ASSERT_FALSE(fixture.store.load().ok());

  EXPECT_EQ(fixture.store.save(withBudget(42)), kBackup + ".1: createLink: Permission denied");
  EXPECT_EQ(fixture.store.keptFile(), std::nullopt);
  EXPECT_EQ(fixture.disk.readFile(kFile), kBrokenText);
  EXPECT_EQ(fixture.disk.readFile(kBackup), "older copy");
}

// After a budget is confirmed, the status line names the file that did not
// load by the name it is kept under, and the log holds its full path.
TEST(FileConfigStore, AConfirmedBudgetTellsWhereTheFileThatDidNotLoadIsKept) {
  namespace lf = Interface::Lanternfall;
  const std::string help =
      "  |  Arrows: navigate  Space: toggle pre-owned  b: budget  Tab: run engine  q: quit";
  const Log::LogMsg earlier = lf::testing::configError("earlier");
  // The log entry has the full path, while the status line shows the file name alone. It is an
  // Info entry, not an error.
  const auto keptEntry = [](const std::string& path) {
    return Log::LogMsg{Log::Severity::Info, Log::Audience::Developer, Log::Component::Config,
                       "The file that did not load is kept as " + path};
  };
  // The prepare step changes the disk after the main file is written and before it is loaded. The
  // expected log is newest first and ends with the entry that was there before.
  struct Case {
    std::string name;
    std::string mainText;
    std::function<void(Platform::InMemoryDiskInterface& disk)> prepare;
    std::string status;
    std::vector<Log::LogMsg> log;
  };
  // In the last case only the main file is read-only, so the second name can still be created and
  // the write then fails. The log therefore holds both the error and, below it as the older entry,
  // the place of the kept file, while the status has room for the error alone.
  const std::vector<Case> cases = {
      {"nothing kept before", kBrokenText, [](Platform::InMemoryDiskInterface&) {},
       "Budget set to 42 shinies. The file that did not load is kept as UserConfig.hs.bak." + help,
       {keptEntry(kBackup), earlier}},
      {"a copy kept by hand", kBrokenText,
       [](Platform::InMemoryDiskInterface& disk) { disk.writeFile(kBackup, "good copy"); },
       "Budget set to 42 shinies. The file that did not load is kept as UserConfig.hs.bak.1." +
           help,
       {keptEntry(kBackup + ".1"), earlier}},
      {"a file that loaded", Config::prettyConfig(Config::defaultConfig()),
       [](Platform::InMemoryDiskInterface&) {}, "Budget set to 42 shinies." + help, {earlier}},
      {"kept, then the save fails", kBrokenText,
       [](Platform::InMemoryDiskInterface& disk) { disk.makeReadOnly(kFile); },
       "Budget set to 42 shinies for this session, but not saved: " + kFile +
           ": openFile: Permission denied" + help,
       {lf::testing::configError(kFile + ": openFile: Permission denied"), keptEntry(kBackup),
        earlier}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StoreFixture fixture(c.mainText);
    c.prepare(fixture.disk);
    // The result is ignored because the cases cover both outcomes, but the call is needed: it
    // tells the store whether there is a file to keep.
    fixture.store.load();
    lf::AppState open = lf::enterBudgetScreen(lf::testing::startState(51251));
    open.asLogBuffer = {earlier};
    open.asBudgetDraft = "42";
    const lf::AppState done = lf::confirmBudget(open, fixture.store);
    EXPECT_EQ(done.asStatus, c.status);
    EXPECT_EQ(done.asLogBuffer, c.log);

    // The file is kept once: the next confirmation says nothing of it.
    open.asBudgetDraft = "43";
    // Starts from the open budget screen again and not from the first result, so the store is the
    // only thing that carries over between the two confirmations. This holds for the failed save
    // too: its file was kept the first time.
    const lf::AppState again = lf::confirmBudget(open, fixture.store);
    EXPECT_EQ(fixture.store.keptFile(), std::nullopt);
    EXPECT_EQ(again.asStatus.find("kept"), std::string::npos) << again.asStatus;
  }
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
  // The reason follows the file's path in the error text, and the flag tells whether the save
  // after the failed load goes through.
  struct Case {
    std::string name;
    std::function<void(const Platform::TempDir& tmp, const std::string& file)> place;
    std::string reason;
    bool saved;
  };
  const std::vector<Case> cases = {
      {"FIFO",
       [](const Platform::TempDir&, const std::string& f) {
         // Opening a FIFO for reading normally blocks until a writer appears, so a load that
         // simply opened the file would hang here.
         ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0);
       },
       ": not a regular file", false},
      {"link to /dev/zero",
       [](const Platform::TempDir& tmp, const std::string& f) {
         // The device never reaches an end of file, so reading it whole would not finish. The link
         // itself does not hide this: the load judges what it leads to.
         fs::create_symlink(tmp.device("zero", "/dev/zero"), f);
       },
       ": not a regular file", false},
      {"one byte over 16 MiB",
       [](const Platform::TempDir&, const std::string& f) {
         int fd = ::open(f.c_str(), O_WRONLY | O_CREAT, 0644);
         ASSERT_GE(fd, 0);
         // Extends the empty file to 16777217 bytes without writing data, so the case stays quick.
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
    // Counts interpreter calls. It has to stay at 0, which shows that the load refused the file
    // before handing it on.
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

    // status() follows links, so for the linked case this is the type of the device. It must be
    // the same after the refused save.
    const fs::file_status before = fs::status(file);
    const Config::SaveResult saved = store.save(withBudget(42));
    if (c.saved) {
      EXPECT_EQ(saved, std::nullopt);
      // The whole file is found under the backup name, one byte over the limit included: the limit
      // applies to loading, not to keeping.
      EXPECT_EQ(fs::file_size(file + ".bak"), (16u << 20) + 1);
      EXPECT_EQ(disk.readFile(file), Config::prettyConfig(withBudget(42)));
    } else {
      // The save refuses such a file with the same reason as the load and creates no backup, so
      // the FIFO or link stays in place.
      EXPECT_EQ(saved, file + ": not a regular file");
      EXPECT_EQ(fs::status(file).type(), before.type());
      EXPECT_FALSE(fs::exists(file + ".bak"));
    }
  }
}

// A store of the main file in `dir` on the real disk, whose interpreter
// accepts no file.
FileConfigStore unloadableStore(Platform::RealDiskInterface& disk, const std::string& dir) {
  // The directory is captured by value, so the store does not depend on the caller's string. The
  // disk is passed by reference and should outlive the store.
  return FileConfigStore{Config::ConfigEnvironment{
      disk, [dir] { return Config::ConfigDirectory{dir, ""}; },
      [](const std::string&) { return Config::ConfigResult::failure("Won't compile"); }}};
}

// On the real disk, the file that did not load is kept under a name of its
// own beside the main file's path, and is the very file that the save then
// replaced: not a byte of it is copied, however large.
TEST(FileConfigStoreOnDisk, TheFileThatDidNotLoadIsKeptUnderAFreeNameWithoutACopy) {
  namespace fs = std::filesystem;
  // The main path and the file it leads to are listed apart because they differ for a symbolic
  // link: the kept name belongs beside the link, the new text in the file behind it.
  struct Case {
    std::string name;
    std::string target;  // below the test's directory: the file the main file leads to
    std::function<void(const Platform::TempDir& tmp, const std::string& main)> place;
    std::vector<std::string> names;  // in the main file's directory after the save
    std::string kept;                // below the test's directory
  };
  const auto writeText = [](const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  };
  const std::vector<Case> cases = {
      {"a copy kept by hand", "conf/UserConfig.hs",
       [&](const Platform::TempDir&, const std::string& main) {
         writeText(main, kBrokenText);
         writeText(main + ".bak", "good copy");
       },
       {"UserConfig.hs", "UserConfig.hs.bak", "UserConfig.hs.bak.1"}, "conf/UserConfig.hs.bak.1"},
      {"a symbolic link", "dots/UserConfig.hs",
       [&](const Platform::TempDir& tmp, const std::string& main) {
         // The relative link is resolved from the conf directory, so it leads to the file in dots.
         // The backup is still expected in conf.
         fs::create_directory(tmp.path() + "/dots");
         writeText(tmp.path() + "/dots/UserConfig.hs", kBrokenText);
         fs::create_symlink("../dots/UserConfig.hs", main);
       },
       {"UserConfig.hs", "UserConfig.hs.bak"}, "conf/UserConfig.hs.bak"},
      {"a sparse file of 2 GiB", "conf/UserConfig.hs",
       [](const Platform::TempDir&, const std::string& main) {
         // Creates an empty file and closes it at once, because resize_file needs a file that
         // exists.
         std::ofstream{main};
         // Grows the file without writing its data. The wide type matters: 2 << 30 does not fit a
         // 32-bit int.
         fs::resize_file(main, std::uintmax_t{2} << 30);
       },
       {"UserConfig.hs", "UserConfig.hs.bak"}, "conf/UserConfig.hs.bak"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Platform::TempDir tmp;
    Platform::RealDiskInterface disk;
    const std::string dir = tmp.path() + "/conf";
    fs::create_directory(dir);
    const std::string main = dir + "/UserConfig.hs";
    c.place(tmp, main);
    const std::string target = tmp.path() + "/" + c.target;
    // Taken before the save, and through any link, to identify the original file by its inode
    // number afterwards.
    struct stat before {};
    ASSERT_EQ(::stat(target.c_str(), &before), 0);
    // Empty when nobody placed a copy by hand; the comparison at the end is then skipped.
    const std::optional<std::string> handCopy = disk.readFile(main + ".bak");
    const bool mainIsLink = fs::is_symlink(main);

    FileConfigStore store = unloadableStore(disk, dir);
    ASSERT_FALSE(store.load().ok());
    ASSERT_EQ(store.save(withBudget(42)), std::nullopt);

    std::vector<std::string> names = disk.listDirectory(dir).names;
    // The expected names are written in sorted order, so the test does not depend on the order in
    // which the directory is listed.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, c.names);
    struct stat kept {};
    // lstat does not follow links, so the regular-file check shows that the kept name is the file
    // itself and not a symbolic link to it.
    EXPECT_EQ(::lstat((tmp.path() + "/" + c.kept).c_str(), &kept), 0);
    EXPECT_TRUE(S_ISREG(kept.st_mode));
    EXPECT_EQ(kept.st_ino, before.st_ino);  // the same file: nothing copied
    // Had the save written into the old file, the kept name would lead to the new text and show
    // its size.
    EXPECT_EQ(kept.st_size, before.st_size);
    EXPECT_EQ(fs::is_symlink(main), mainIsLink);
    EXPECT_EQ(disk.readFile(target), Config::prettyConfig(withBudget(42)));
    if (handCopy) {
      EXPECT_EQ(disk.readFile(main + ".bak"), handCopy);
    }
  }
}

}  // namespace

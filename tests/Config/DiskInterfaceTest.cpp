/*
 * Runs the in-memory disk and the real one through the same operations and expects matching error
 * texts from both. makeDirectories and writeFile return an optional message, where nullopt means
 * success, while readFile returns the content, where nullopt means failure. The real-disk tests
 * work inside a TempDir and list the directory after a write, successful or refused, to see that
 * nothing extra was left in it.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Config/DiskInterface.h"
#include "Config/TempDir.h"

using Config::InMemoryDiskInterface;
using Config::RealDiskInterface;
namespace fs = std::filesystem;

// ---- In-memory disk -----------------------------------------------------

TEST(InMemoryDisk, DirectoriesAndFiles) {
  // A new in-memory disk already has its root, so absolute paths can be created at once.
  InMemoryDiskInterface disk;
  EXPECT_TRUE(disk.isDirectory("/"));
  // Missing parents are created along the way, and repeating the call, even with a trailing slash,
  // succeeds.
  EXPECT_EQ(disk.makeDirectories("/home/u/.config/app"), std::nullopt);
  EXPECT_EQ(disk.makeDirectories("/home/u/.config/app/"), std::nullopt);
  EXPECT_TRUE(disk.isDirectory("/home/u/.config"));
  EXPECT_FALSE(disk.isFile("/home/u/.config"));
  EXPECT_EQ(disk.writeFile("/home/u/.config/app/a.hs", "one"), std::nullopt);
  EXPECT_EQ(disk.writeFile("/home/u/.config/app/a.hs", "two"), std::nullopt);
  EXPECT_TRUE(disk.isFile("/home/u/.config/app/a.hs"));
  EXPECT_EQ(disk.readFile("/home/u/.config/app/a.hs"), "two");
  EXPECT_EQ(disk.readFile("/home/u/.config/app/b.hs"), std::nullopt);
}

TEST(InMemoryDisk, FailuresDescribePathOperationAndReason) {
  InMemoryDiskInterface disk;
  ASSERT_EQ(disk.makeDirectories("/d/sub"), std::nullopt);
  ASSERT_EQ(disk.writeFile("/d/file", "x"), std::nullopt);
  // The message names the component that blocks the way, /d/file, and not the path that was asked
  // for. writeFile below differs: it reports the full path it was given.
  EXPECT_EQ(disk.makeDirectories("/d/file/inner"), "/d/file: createDirectory: Not a directory");
  EXPECT_EQ(disk.writeFile("/d/sub", "x"), "/d/sub: openFile: Is a directory");
  // writeFile does not create parents, so callers have to run makeDirectories first.
  EXPECT_EQ(disk.writeFile("/nowhere/f", "x"), "/nowhere/f: openFile: No such file or directory");
  EXPECT_EQ(disk.writeFile("/d/file/f", "x"), "/d/file/f: openFile: Not a directory");
  // Bars writing only; the old content can still be read afterwards.
  disk.makeReadOnly("/d/file");
  EXPECT_EQ(disk.writeFile("/d/file", "y"), "/d/file: openFile: Permission denied");
  EXPECT_EQ(disk.readFile("/d/file"), "x");
}

TEST(InMemoryDisk, ListingKeepsCreationOrder) {
  InMemoryDiskInterface disk;
  ASSERT_EQ(disk.makeDirectories("/p"), std::nullopt);
  // The names are neither in ascending nor in descending order, so a listing sorted either way
  // would fail.
  for (const char* name : {"z", "a", "m"}) ASSERT_EQ(disk.writeFile(std::string("/p/") + name, ""), std::nullopt);
  // Creates two levels, yet the listing of /p shows just its direct child, dir.
  ASSERT_EQ(disk.makeDirectories("/p/dir/deeper"), std::nullopt);
  Config::DirectoryListing listing = disk.listDirectory("/p");
  EXPECT_EQ(listing.error, std::nullopt);
  EXPECT_EQ(listing.names, (std::vector<std::string>{"z", "a", "m", "dir"}));
  EXPECT_TRUE(disk.listDirectory("/q").error.has_value());
  // Makes the listing fail although /p exists, which lets a test reach the error path without a
  // broken disk.
  disk.failListing("/p");
  EXPECT_TRUE(disk.listDirectory("/p").error.has_value());
}

// ---- Real disk ----------------------------------------------------------

TEST(RealDisk, WriteReplacesTheWholeFileAndLeavesNoTemporary) {
  Config::TempDir tmp;
  RealDiskInterface disk;
  const std::string dir = tmp.path() + "/a/b";
  ASSERT_EQ(disk.makeDirectories(dir), std::nullopt);
  ASSERT_EQ(disk.makeDirectories(dir), std::nullopt);
  const std::string file = dir + "/UserConfig.hs";
  // The longer content goes first on purpose. Overwriting in place without truncating would leave
  // "short\n first content\n".
  ASSERT_EQ(disk.writeFile(file, "a long first content\n"), std::nullopt);
  ASSERT_EQ(disk.writeFile(file, "short\n"), std::nullopt);
  EXPECT_EQ(disk.readFile(file), "short\n");
  EXPECT_TRUE(disk.isFile(file));
  EXPECT_TRUE(disk.isDirectory(dir));
  Config::DirectoryListing listing = disk.listDirectory(dir);
  EXPECT_EQ(listing.error, std::nullopt);
  EXPECT_EQ(listing.names, std::vector<std::string>{"UserConfig.hs"});
}

TEST(RealDisk, WriteKeepsPermissionsAndFollowsLinks) {
  Config::TempDir tmp;
  RealDiskInterface disk;
  const std::string real = tmp.path() + "/real.hs";
  const std::string link = tmp.path() + "/link.hs";
  ASSERT_EQ(disk.writeFile(real, "old"), std::nullopt);
  // A mode set by hand, so a write that swaps in a newly created file must carry it over to pass.
  ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
  fs::create_symlink(real, link);
  // Writing through the link has to change its target. Renaming a new file onto the link's own
  // path would turn the link into a regular file and leave real.hs with "old".
  ASSERT_EQ(disk.writeFile(link, "new"), std::nullopt);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(disk.readFile(real), "new");
  struct stat st {};
  ASSERT_EQ(::stat(real.c_str(), &st), 0);
  // The mask drops the file type bits that st_mode also carries.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(RealDisk, DirectoryWhereTheFileShouldBe) {
  Config::TempDir tmp;
  RealDiskInterface disk;
  const std::string file = tmp.path() + "/UserConfig.hs";
  ASSERT_EQ(disk.makeDirectories(file), std::nullopt);
  EXPECT_FALSE(disk.isFile(file));
  EXPECT_EQ(disk.writeFile(file, "x"), file + ": openFile: Is a directory");
  EXPECT_EQ(disk.readFile(file), std::nullopt);
  // The refused write must not leave a temporary file beside the directory.
  EXPECT_EQ(disk.listDirectory(tmp.path()).names, std::vector<std::string>{"UserConfig.hs"});
}

TEST(RealDisk, FileWhereTheDirectoryShouldBe) {
  Config::TempDir tmp;
  RealDiskInterface disk;
  const std::string blocker = tmp.path() + "/quillfen-optimizer";
  ASSERT_EQ(disk.writeFile(blocker, "x"), std::nullopt);
  EXPECT_EQ(disk.makeDirectories(blocker), blocker + ": createDirectory: Not a directory");
  // Here the blocker is the parent, and the message still names the blocker and not the longer
  // path, as the in-memory disk does.
  EXPECT_EQ(disk.makeDirectories(blocker + "/profiles"),
            blocker + ": createDirectory: Not a directory");
  EXPECT_EQ(disk.writeFile(blocker + "/UserConfig.hs", "x"),
            blocker + "/UserConfig.hs: openFile: Not a directory");
  EXPECT_TRUE(disk.listDirectory(blocker).error.has_value());
  EXPECT_EQ(disk.readFile(blocker), "x");
}

TEST(RealDisk, ReadOnlyTargetIsRefusedAndKept) {
  // The superuser may write to a 0444 file, so the refusal expected below would not come.
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  Config::TempDir tmp;
  RealDiskInterface disk;
  const std::string file = tmp.path() + "/UserConfig.hs";
  ASSERT_EQ(disk.writeFile(file, "kept"), std::nullopt);
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  // Renaming over a file needs permission on the directory, not on the file, so an implementation
  // that replaces files by renaming has to check the target itself to give this refusal.
  EXPECT_EQ(disk.writeFile(file, "lost"), file + ": openFile: Permission denied");
  EXPECT_EQ(disk.readFile(file), "kept");
  EXPECT_EQ(disk.listDirectory(tmp.path()).names, std::vector<std::string>{"UserConfig.hs"});
}

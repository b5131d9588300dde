/*
 * Checks two disk implementations against the same expectations: what making directories, writing,
 * reading, listing and keeping a file give back, down to the exact failure text. The in-memory
 * tests need no setup, while the real ones build files, links, FIFOs and devices in a temporary
 * directory and then compare its whole listing, so that a stray temporary fails a test. Success is
 * an empty optional, and a failure reads as path, operation and reason. The later tests plant
 * leftovers of ended, running and foreign writers and check which of them the next save or the
 * next run directory clears away. Helpers between the tests build link chains, describe what
 * stands at a path and record the names made during a save.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "Platform/InMemoryDiskInterface.h"
#include "Platform/Leftovers.h"
#include "Platform/RealDiskInterface.h"
#include "Platform/RemovedAtEnd.h"
#include "Platform/ScopedEnvironment.h"
#include "Platform/TempDir.h"
#include "Platform/TemporaryDirectory.h"

using Platform::InMemoryDiskInterface;
using Platform::RealDiskInterface;
namespace fs = std::filesystem;

// ---- In-memory disk -----------------------------------------------------

TEST(InMemoryDisk, DirectoriesAndFiles) {
  InMemoryDiskInterface disk;
  // The root is there from the start; nothing has to make it.
  EXPECT_TRUE(disk.isDirectory("/"));
  EXPECT_EQ(disk.makeDirectories("/home/u/.config/app"), std::nullopt);
  // Making a directory that already exists succeeds, and a trailing slash names the same
  // directory.
  EXPECT_EQ(disk.makeDirectories("/home/u/.config/app/"), std::nullopt);
  EXPECT_TRUE(disk.isDirectory("/home/u/.config"));
  EXPECT_FALSE(disk.isFile("/home/u/.config"));
  EXPECT_EQ(disk.writeFile("/home/u/.config/app/a.hs", "one"), std::nullopt);
  EXPECT_EQ(disk.writeFile("/home/u/.config/app/a.hs", "two"), std::nullopt);
  EXPECT_TRUE(disk.isFile("/home/u/.config/app/a.hs"));
  EXPECT_EQ(disk.readFile("/home/u/.config/app/a.hs"), "two");
  // A missing file reads as no value, which keeps it apart from a file that is empty.
  EXPECT_EQ(disk.readFile("/home/u/.config/app/b.hs"), std::nullopt);
}

TEST(InMemoryDisk, FailuresDescribePathOperationAndReason) {
  InMemoryDiskInterface disk;
  ASSERT_EQ(disk.makeDirectories("/d/sub"), std::nullopt);
  ASSERT_EQ(disk.writeFile("/d/file", "x"), std::nullopt);
  // The text names the component that is in the way, "/d/file", and not the longer path that was
  // asked for.
  EXPECT_EQ(disk.makeDirectories("/d/file/inner"), "/d/file: createDirectory: Not a directory");
  EXPECT_EQ(disk.writeFile("/d/sub", "x"), "/d/sub: openFile: Is a directory");
  EXPECT_EQ(disk.writeFile("/nowhere/f", "x"), "/nowhere/f: openFile: No such file or directory");
  // A write names the whole path it was given, even when the fault lies in a parent. A missing
  // parent and a parent that is a file give different reasons.
  EXPECT_EQ(disk.writeFile("/d/file/f", "x"), "/d/file/f: openFile: Not a directory");
  disk.makeReadOnly("/d/file");
  EXPECT_EQ(disk.writeFile("/d/file", "y"), "/d/file: openFile: Permission denied");
  EXPECT_EQ(disk.readFile("/d/file"), "x");
}

TEST(InMemoryDisk, ListingKeepsCreationOrder) {
  InMemoryDiskInterface disk;
  ASSERT_EQ(disk.makeDirectories("/p"), std::nullopt);
  // These names are in neither rising nor falling order, so a listing that sorted them would give
  // a, m, z and fail below.
  for (const char* name : {"z", "a", "m"})
    ASSERT_EQ(disk.writeFile(std::string("/p/") + name, ""), std::nullopt);
  // This makes "dir" as well as "deeper", but a listing of "/p" shows its direct entries alone, so
  // just "dir" joins the names.
  ASSERT_EQ(disk.makeDirectories("/p/dir/deeper"), std::nullopt);
  Platform::DirectoryListing listing = disk.listDirectory("/p");
  EXPECT_EQ(listing.error, std::nullopt);
  EXPECT_EQ(listing.names, (std::vector<std::string>{"z", "a", "m", "dir"}));
  EXPECT_TRUE(disk.listDirectory("/q").error.has_value());
  // "/p" exists and was listed a moment ago, so this failure is a different case from the missing
  // "/q".
  disk.failListing("/p");
  EXPECT_TRUE(disk.listDirectory("/p").error.has_value());
}

TEST(InMemoryDisk, AKeptFileTakesTheFirstFreeNameOrFailsInAReadOnlyDirectory) {
  InMemoryDiskInterface disk;
  ASSERT_EQ(disk.makeDirectories("/d"), std::nullopt);
  ASSERT_EQ(disk.writeFile("/d/a", "broken"), std::nullopt);
  ASSERT_EQ(disk.writeFile("/d/a.bak", "good copy"), std::nullopt);
  // "/d/a.bak" is taken, so the search moves on to "/d/a.bak.1". The name passed in is where the
  // search begins, and the caller must use the returned path.
  const Platform::KeptFile kept = disk.keepFile("/d/a", "/d/a.bak");
  EXPECT_EQ(kept.error, std::nullopt);
  EXPECT_EQ(kept.path, "/d/a.bak.1");
  // Writing "/d/a" again must not reach the kept name, which goes on reading "broken".
  ASSERT_EQ(disk.writeFile("/d/a", "new"), std::nullopt);
  EXPECT_EQ(disk.readFile("/d/a.bak.1"), "broken");
  EXPECT_EQ(disk.readFile("/d/a.bak"), "good copy");

  disk.makeSpecialFile("/d/fifo");
  EXPECT_EQ(disk.keepFile("/d/fifo", "/d/fifo.bak").error, "/d/fifo: not a regular file");
  disk.makeReadOnly("/d");
  // ".bak" and ".bak.1" are both taken by now, so the name tried is "/d/a.bak.2". The error names
  // that new entry and not the file to be kept.
  EXPECT_EQ(disk.keepFile("/d/a", "/d/a.bak").error, "/d/a.bak.2: createLink: Permission denied");
  // A read-only directory refuses even a write to a file already in it, although "/d/a" itself was
  // not made read-only. Listing still works and shows that nothing was added.
  EXPECT_EQ(disk.writeFile("/d/a", "lost"), "/d/a: openFile: Permission denied");
  EXPECT_EQ(disk.listDirectory("/d").names,
            (std::vector<std::string>{"a", "a.bak", "a.bak.1", "fifo"}));
}

// ---- Real disk ----------------------------------------------------------

TEST(RealDisk, WriteReplacesTheWholeFileAndLeavesNoTemporary) {
  Platform::TempDir tmp;
  RealDiskInterface disk;
  const std::string dir = tmp.path() + "/a/b";
  ASSERT_EQ(disk.makeDirectories(dir), std::nullopt);
  ASSERT_EQ(disk.makeDirectories(dir), std::nullopt);
  const std::string file = dir + "/UserConfig.hs";
  ASSERT_EQ(disk.writeFile(file, "a long first content\n"), std::nullopt);
  // The second text is shorter than the first, so writing over the old bytes without cutting the
  // file would leave a tail of the first text.
  ASSERT_EQ(disk.writeFile(file, "short\n"), std::nullopt);
  EXPECT_EQ(disk.readFile(file), "short\n");
  EXPECT_TRUE(disk.isFile(file));
  EXPECT_TRUE(disk.isDirectory(dir));
  Platform::DirectoryListing listing = disk.listDirectory(dir);
  EXPECT_EQ(listing.error, std::nullopt);
  // The directory holds this one name and no other, which is how a temporary left behind by either
  // write would show.
  EXPECT_EQ(listing.names, std::vector<std::string>{"UserConfig.hs"});
}

TEST(RealDisk, WriteKeepsPermissionsAndFollowsLinks) {
  Platform::TempDir tmp;
  RealDiskInterface disk;
  const std::string real = tmp.path() + "/real.hs";
  const std::string link = tmp.path() + "/link.hs";
  ASSERT_EQ(disk.writeFile(real, "old"), std::nullopt);
  // 0640 is neither 0600 nor 0644, the usual modes of a new file, so a replacement that forgot to
  // carry the mode over would be seen.
  ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
  fs::create_symlink(real, link);
  ASSERT_EQ(disk.writeFile(link, "new"), std::nullopt);
  // Renaming a new file onto the link's own path would put a regular file in place of the link and
  // leave the real file old.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(disk.readFile(real), "new");
  struct stat st {};
  ASSERT_EQ(::stat(real.c_str(), &st), 0);
  // The mask drops the file type bits, which st_mode holds along with the permissions.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(RealDisk, DirectoryWhereTheFileShouldBe) {
  Platform::TempDir tmp;
  RealDiskInterface disk;
  const std::string file = tmp.path() + "/UserConfig.hs";
  ASSERT_EQ(disk.makeDirectories(file), std::nullopt);
  EXPECT_FALSE(disk.isFile(file));
  EXPECT_EQ(disk.writeFile(file, "x"), file + ": openFile: Is a directory");
  EXPECT_EQ(disk.readFile(file), std::nullopt);
  // The refused write must not leave a temporary beside the directory either.
  EXPECT_EQ(disk.listDirectory(tmp.path()).names, std::vector<std::string>{"UserConfig.hs"});
}

TEST(RealDisk, FileWhereTheDirectoryShouldBe) {
  Platform::TempDir tmp;
  RealDiskInterface disk;
  const std::string blocker = tmp.path() + "/quillfen-optimizer";
  ASSERT_EQ(disk.writeFile(blocker, "x"), std::nullopt);
  // A file at the path is not taken for a directory that is already there, even when it is the
  // last component.
  EXPECT_EQ(disk.makeDirectories(blocker), blocker + ": createDirectory: Not a directory");
  EXPECT_EQ(disk.makeDirectories(blocker + "/profiles"),
            blocker + ": createDirectory: Not a directory");
  EXPECT_EQ(disk.writeFile(blocker + "/UserConfig.hs", "x"),
            blocker + "/UserConfig.hs: openFile: Not a directory");
  EXPECT_TRUE(disk.listDirectory(blocker).error.has_value());
  EXPECT_EQ(disk.readFile(blocker), "x");
}

TEST(RealDisk, ReadOnlyTargetIsRefusedAndKept) {
  // The superuser may write a 0444 file whatever its mode says, so the refusal expected below
  // would not come.
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  Platform::TempDir tmp;
  RealDiskInterface disk;
  const std::string file = tmp.path() + "/UserConfig.hs";
  ASSERT_EQ(disk.writeFile(file, "kept"), std::nullopt);
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  // Renaming onto the file would need write permission on the directory alone, so the refusal has
  // to come from the file's own mode.
  EXPECT_EQ(disk.writeFile(file, "lost"), file + ": openFile: Permission denied");
  EXPECT_EQ(disk.readFile(file), "kept");
  EXPECT_EQ(disk.listDirectory(tmp.path()).names, std::vector<std::string>{"UserConfig.hs"});
}

namespace {

// A file of `size` bytes that takes no room on the disk.
void makeSparseFile(const std::string& path, off_t size) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // A failed ASSERT returns from this helper only. The calling test is marked as failed but runs
  // on.
  ASSERT_GE(fd, 0);
  // Growing the file this way writes no data; the hole reads back as zero bytes, which the size
  // limit test relies on.
  EXPECT_EQ(::ftruncate(fd, size), 0);
  ::close(fd);
}

// A real directory is listed in no fixed order, so tests that expect several names compare them
// sorted.
std::vector<std::string> sortedNames(RealDiskInterface& disk, const std::string& dir) {
  std::vector<std::string> names = disk.listDirectory(dir).names;
  std::sort(names.begin(), names.end());
  return names;
}

// The id of a process that has ended and been reaped.
pid_t endedProcessId() {
  // Once waitpid has returned, the kernel no longer knows the child, so its id stands for no
  // running process until it is given out again.
  pid_t child = ::fork();
  // _exit skips the exit handlers and the flushing of buffers that the child copied from the test
  // program.
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

const off_t kLimit = static_cast<off_t>(Platform::kMaxReadableFileBytes);

struct Link {
  std::string at;    // below the test's directory
  std::string text;  // what it holds
};

// Symbolic links in a directory of their own; in their texts, "@" stands for
// that directory.
class LinkedFiles {
 public:
  // Making a link does not look at what its text leads to, so loops and dangling chains can be
  // built in the order given. The list must not be empty, because firstLink() takes its front.
  explicit LinkedFiles(std::vector<Link> links) : links_(std::move(links)) {
    for (const Link& link : links_) {
      const fs::path at = path(link.at);
      fs::create_directories(at.parent_path());
      fs::create_symlink(expand(link.text), at);
    }
  }

  std::string path(const std::string& relative) const { return tmp_.path() + "/" + relative; }
  std::string firstLink() const { return path(links_.front().at); }
  void expectLinksKept() const {
    // is_symlink with a path looks at the link itself, so the check also holds for links in a loop
    // or with nothing at their end.
    for (const Link& link : links_) EXPECT_TRUE(fs::is_symlink(path(link.at))) << link.at;
  }
  std::string expand(std::string text) const {
    // Only the first "@" is replaced: "@/dots/UserConfig.hs" becomes the temporary directory
    // followed by "/dots/UserConfig.hs". A text without one comes back unchanged.
    if (const auto at = text.find('@'); at != std::string::npos) text.replace(at, 1, tmp_.path());
    return text;
  }

 private:
  Platform::TempDir tmp_;
  std::vector<Link> links_;
};

}  // namespace

// A save through a chain of links that ends at no file yet writes that file
// and keeps every link, each link read relative to its own directory. A file
// kept through the chain is that file, named beside the first link, and
// keeps what it held when the next save replaces it.
TEST(RealDisk, SavesAndKeepsThroughAChainOfLinksReachTheFileAtItsEnd) {
  struct Case {
    std::string name;
    std::vector<Link> links;  // the first is the one saved to
    std::string target;       // below the test's directory
  };
  // In the chain of relative links, "../a/b/link.hs" read from conf gives a/b/link.hs, and
  // "../../dots/UserConfig.hs" read from a/b gives dots/UserConfig.hs. Reading the second text
  // from conf instead would lead outside the temporary directory.
  const std::vector<Case> cases = {
      {"absolute", {{"conf/UserConfig.hs", "@/dots/UserConfig.hs"}}, "dots/UserConfig.hs"},
      {"relative", {{"conf/UserConfig.hs", "../dots/UserConfig.hs"}}, "dots/UserConfig.hs"},
      {"beside", {{"conf/UserConfig.hs", "real.hs"}}, "conf/real.hs"},
      {"chain of relative links",
       {{"conf/UserConfig.hs", "../a/b/link.hs"}, {"a/b/link.hs", "../../dots/UserConfig.hs"}},
       "dots/UserConfig.hs"},
      {"absolute then relative",
       {{"conf/UserConfig.hs", "@/a/link.hs"}, {"a/link.hs", "b/real.hs"}},
       "a/b/real.hs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LinkedFiles files(c.links);
    RealDiskInterface disk;
    // A save does not make the directory at the end of the chain, as the next test shows, so it
    // has to be there first.
    fs::create_directories(fs::path(files.path(c.target)).parent_path());
    ASSERT_EQ(disk.writeFile(files.firstLink(), "config"), std::nullopt);
    files.expectLinksKept();
    EXPECT_EQ(disk.readFile(files.path(c.target)), "config");
    EXPECT_EQ(disk.readFile(files.firstLink()), "config");

    const std::string kept = files.path("conf/UserConfig.hs.bak");
    EXPECT_EQ(disk.keepFile(files.firstLink(), kept).path, kept);
    EXPECT_FALSE(fs::is_symlink(kept));
    // equivalent compares device and inode, so this holds only if the kept name is a hard link to
    // the target and not a copy.
    EXPECT_TRUE(fs::equivalent(kept, files.path(c.target)));
    // The target and the kept name share one inode here. The save must therefore put a new file at
    // the target, since writing in place would change the kept content too.
    ASSERT_EQ(disk.writeFile(files.firstLink(), "new"), std::nullopt);
    files.expectLinksKept();
    EXPECT_EQ(disk.readFile(files.path(c.target)), "new");
    EXPECT_EQ(disk.readFile(kept), "config");
  }
}

// A loop of links, or a chain that ends in a directory that does not exist,
// fails the save with a text that says so, and leaves every link as it was.
TEST(RealDisk, SaveThroughALoopOrIntoAMissingDirectoryFailsAndKeepsTheLinks) {
  struct Case {
    std::string name;
    std::vector<Link> links;
    std::string failure;  // after the saved path
  };
  const std::string loop = ": openFile: Too many levels of symbolic links";
  const std::string missing = ", in a directory that does not exist";
  // In the last case a/link.hs lies in an existing "a", so "gone/UserConfig.hs" resolves to
  // a/gone/UserConfig.hs and only "gone" is missing. The text names that final path, not the first
  // link's own text.
  const std::vector<Case> cases = {
      {"to itself", {{"conf/UserConfig.hs", "UserConfig.hs"}}, loop},
      {"loop of two",
       {{"conf/UserConfig.hs", "../dots/UserConfig.hs"},
        {"dots/UserConfig.hs", "@/conf/UserConfig.hs"}},
       loop},
      {"missing directory",
       {{"conf/UserConfig.hs", "@/dots/UserConfig.hs"}},
       ": links to @/dots/UserConfig.hs" + missing},
      {"missing directory at the end of a chain",
       {{"conf/UserConfig.hs", "@/a/link.hs"}, {"a/link.hs", "gone/UserConfig.hs"}},
       ": links to @/a/gone/UserConfig.hs" + missing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LinkedFiles files(c.links);
    RealDiskInterface disk;
    // The message starts with the path that was saved to; expand() then fills in the directory
    // where the rest of the text holds "@".
    const std::string failure = files.firstLink() + files.expand(c.failure);
    EXPECT_EQ(disk.writeFile(files.firstLink(), "config"), failure);
    files.expectLinksKept();
    EXPECT_EQ(sortedNames(disk, files.path("conf")), std::vector<std::string>{"UserConfig.hs"});
  }
}

TEST(RealDisk, OnlyRegularFilesOfAtMost16MiBAreRead) {
  Platform::TempDir tmp;
  RealDiskInterface disk;
  struct Case {
    std::string name;
    std::function<void(const std::string& path)> place;
    std::string refusal;  // empty when the file is read
  };
  // Opening a FIFO for reading normally waits for a writer, and /dev/zero never ends, so a reader
  // that did not refuse them could hang or run out of memory. The two sizes, limit and limit plus
  // one, pin the bound as inclusive.
  const std::vector<Case> cases = {
      {"FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       ": not a regular file"},
      {"link to /dev/zero",
       [&](const std::string& p) { fs::create_symlink(tmp.device("zero", "/dev/zero"), p); },
       ": not a regular file"},
      {"one byte over 16 MiB", [](const std::string& p) { makeSparseFile(p, kLimit + 1); },
       ": larger than 16 MiB"},
      {"exactly 16 MiB", [](const std::string& p) { makeSparseFile(p, kLimit); }, ""},
      {"link to a regular file",
       [&](const std::string& p) {
         makeSparseFile(tmp.path() + "/target", 3);
         fs::create_symlink(tmp.path() + "/target", p);
       },
       ""},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    // The index makes the file name, because a case name such as "link to /dev/zero" holds
    // slashes.
    const std::string path = tmp.path() + "/case" + std::to_string(i);
    c.place(path);
    if (c.refusal.empty()) {
      EXPECT_EQ(disk.checkReadable(path), std::nullopt);
      // Sparse files read as zero bytes, and file_size follows the link, so the linked case
      // expects the three bytes of its target.
      EXPECT_EQ(disk.readFile(path), std::string(fs::file_size(path), '\0'));
    } else {
      // checkReadable gives the reason, while readFile refuses the same file with no value and no
      // text.
      EXPECT_EQ(disk.checkReadable(path), path + c.refusal);
      EXPECT_EQ(disk.readFile(path), std::nullopt);
    }
  }
}

namespace {

// Something to put at a path before the test acts. The name is a suffix, such as ".bak", that is
// added to the main file's path.
struct Entry {
  std::string name;
  std::function<void(const std::string& path)> place;
};

void placeText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// What stands at a path, without following a link: its type and, for a
// link, its text, for a regular file, its content.
std::string lookAt(const std::string& path) {
  // symlink_status does not follow the link; plain status would report a dangling link as not
  // found.
  const fs::file_status status = fs::symlink_status(path);
  if (fs::is_symlink(status)) return "link to " + fs::read_symlink(path).string();
  if (fs::is_directory(status)) return "directory";
  if (!fs::is_regular_file(status)) return "other";
  std::ifstream in(path, std::ios::binary);
  // The prefix keeps a file whose content is "directory" apart from a real directory.
  return "file " + std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// A name is free only when nothing stands there, a dangling link or a
// directory included; what stands at a taken name is left as it was.
TEST(RealDisk, AKeptFileTakesTheFirstFreeNameAndReplacesNothing) {
  const auto file = [](const std::string& text) {
    // The text is captured by copy, because the returned function runs after the argument's own
    // lifetime has ended.
    return [text](const std::string& p) { placeText(p, text); };
  };
  // fs::exists follows links and says false here, so a search that relied on it would take this
  // name for free.
  const auto danglingLink = [](const std::string& p) { fs::create_symlink("gone/nowhere", p); };
  const auto directory = [](const std::string& p) { fs::create_directory(p); };
  struct Case {
    std::string name;
    std::vector<Entry> taken;  // after "UserConfig.hs"
    std::string kept;
  };
  // In the last case ".bak" and ".bak.2" are taken and the answer is ".bak.1": the search climbs
  // from the lowest name and does not continue after the highest.
  const std::vector<Case> cases = {
      {"nothing there", {}, ".bak"},
      {"a copy kept by hand", {{".bak", file("good copy")}}, ".bak.1"},
      {"a dangling link and a directory",
       {{".bak", danglingLink}, {".bak.1", directory}},
       ".bak.2"},
      {"a gap in the numbers", {{".bak", file("a")}, {".bak.2", file("c")}}, ".bak.1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Platform::TempDir tmp;
    RealDiskInterface disk;
    const std::string main = tmp.path() + "/UserConfig.hs";
    placeText(main, "broken");
    std::vector<std::string> before;
    for (const Entry& entry : c.taken) {
      entry.place(main + entry.name);
      // Each taken name is described before the keep and compared with the same description
      // afterwards.
      before.push_back(lookAt(main + entry.name));
    }
    const Platform::KeptFile kept = disk.keepFile(main, main + ".bak");
    EXPECT_EQ(kept.error, std::nullopt);
    EXPECT_EQ(kept.path, main + c.kept);
    // Keeping adds a second name for the file and does not move it, so the main path still leads
    // there.
    EXPECT_TRUE(fs::equivalent(kept.path, main));
    for (std::size_t i = 0; i < c.taken.size(); ++i) {
      EXPECT_EQ(lookAt(main + c.taken[i].name), before[i]) << c.taken[i].name;
    }
  }
}

// A large file is kept without a byte copied: the kept name is the file
// itself. Anything but a regular file is refused and nothing is made.
TEST(RealDisk, KeepingLinksARegularFileOfAnySizeAndRefusesAnythingElse) {
  Platform::TempDir tmp;
  RealDiskInterface disk;
  const std::string large = tmp.path() + "/large";
  // 2 << 30 is 2147483648 bytes, far over the 16 MiB that readFile accepts, so keeping cannot go
  // through it.
  makeSparseFile(large, off_t{2} << 30);
  const Platform::KeptFile kept = disk.keepFile(large, large + ".bak");
  ASSERT_EQ(kept.error, std::nullopt);
  EXPECT_TRUE(fs::equivalent(kept.path, large));
  // The two names are "large" and "large.bak"; a third link would mean that a temporary name was
  // left.
  EXPECT_EQ(fs::hard_link_count(large), 2u);

  const std::string fifo = tmp.path() + "/fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(disk.keepFile(fifo, fifo + ".bak").error, fifo + ": not a regular file");
  const std::string toDevice = tmp.path() + "/device";
  fs::create_symlink(tmp.device("zero", "/dev/zero"), toDevice);
  // The link is judged by the device it leads to, but the error names the path that was passed in.
  EXPECT_EQ(disk.keepFile(toDevice, toDevice + ".bak").error, toDevice + ": not a regular file");
  const std::string missing = tmp.path() + "/missing";
  EXPECT_EQ(disk.keepFile(missing, missing + ".bak").error,
            missing + ": openFile: No such file or directory");
  std::vector<std::string> names = {"device", "fifo", "large", "large.bak"};
  // The device helper may have placed an entry of its own in this directory. "zero" sorts after
  // the other names, so adding it at the end keeps the list sorted.
  if (fs::exists(tmp.path() + "/zero")) names.push_back("zero");
  EXPECT_EQ(sortedNames(disk, tmp.path()), names);
}

// Where no hard link can be made, as to a file on another device, the kept
// name is a copy with the file's content and permissions, made without
// replacing anything, and no temporary is left.
TEST(RealDisk, AFileOnAnotherDeviceIsKeptAsACopy) {
  Platform::TempDir tmp;
  // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
  // pointer to a literal.
  char pattern[] = "/dev/shm/qf-test-XXXXXX";
  struct stat here {};
  struct stat there {};
  if (::mkdtemp(pattern) == nullptr) GTEST_SKIP() << "no /dev/shm";
  const std::string elsewhere = pattern;
  // From here on the destructor removes the second directory on every return, including the skip
  // below and a failed ASSERT.
  struct Removed {
    std::string path;
    ~Removed() { Platform::removeWithoutLibrary(path.c_str()); }
  } removed{elsewhere};
  ASSERT_EQ(::stat(tmp.path().c_str(), &here), 0);
  ASSERT_EQ(::stat(elsewhere.c_str(), &there), 0);
  // A hard link cannot cross devices. On one and the same device the link would succeed, and the
  // copy would never be tried.
  if (here.st_dev == there.st_dev) GTEST_SKIP() << "/dev/shm is on the same device";

  RealDiskInterface disk;
  const std::string target = elsewhere + "/UserConfig.hs";
  placeText(target, "broken");
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  const std::string main = tmp.path() + "/UserConfig.hs";
  // The kept name goes beside this link, in the temporary directory, while the file it leads to
  // lies on the other device.
  fs::create_symlink(target, main);
  placeText(main + ".bak", "good copy");
  const Platform::KeptFile kept = disk.keepFile(main, main + ".bak");
  ASSERT_EQ(kept.error, std::nullopt);
  // The copy follows the same rule for names as a link does: ".bak" is taken, so it becomes
  // ".bak.1".
  EXPECT_EQ(kept.path, main + ".bak.1");
  EXPECT_EQ(lookAt(kept.path), "file broken");
  EXPECT_EQ(lookAt(main + ".bak"), "file good copy");
  struct stat st {};
  ASSERT_EQ(::stat(kept.path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  const std::vector<std::string> names = {"UserConfig.hs", "UserConfig.hs.bak",
                                          "UserConfig.hs.bak.1"};
  EXPECT_EQ(sortedNames(disk, tmp.path()), names);
}

TEST(RealDisk, SaveReplacesOnlyARegularFileOrNothing) {
  Platform::TempDir tmp;
  RealDiskInterface disk;
  const std::string fifo = tmp.path() + "/fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string linkToDevice = tmp.path() + "/device.hs";
  const std::string linkToFifo = tmp.path() + "/fifo.hs";
  const std::string device = tmp.device("null", "/dev/null");
  fs::create_symlink(device, linkToDevice);
  fs::create_symlink(fifo, linkToFifo);
  struct Case {
    std::string path;
    std::string target;  // what the path resolves to, left as it is
    mode_t type;
  };
  for (const Case& c : {Case{linkToDevice, device, S_IFCHR}, Case{linkToFifo, fifo, S_IFIFO},
                        Case{fifo, fifo, S_IFIFO}}) {
    SCOPED_TRACE(c.path);
    // The error names what the path resolves to, so for the two links it is the device or the FIFO
    // and not the link. keepFile, by contrast, names the path it was given.
    EXPECT_EQ(disk.writeFile(c.path, "config"), c.target + ": not a regular file");
    struct stat st {};
    ASSERT_EQ(::stat(c.target.c_str(), &st), 0);
    // Renaming a new file onto the target would have turned the device or the FIFO into a regular
    // file, which these type bits would show.
    EXPECT_EQ(st.st_mode & S_IFMT, c.type);
  }
  std::vector<std::string> names = {"device.hs", "fifo", "fifo.hs"};
  if (device != "/dev/null") names.push_back("null");
  EXPECT_EQ(sortedNames(disk, tmp.path()), names);
}

namespace {

// A uid that owns nothing else, for leftovers of another user.
const uid_t kOtherUser = 4242;

// A mark of another host or pid namespace: any but this place's.
std::string otherMark() {
  // There are two candidates so that one still differs when this place's own mark equals the
  // first.
  return Platform::placeMark() == "0badcafe" ? "0badf00d" : "0badcafe";
}

// Makes a leftover of another user where the test may change owners; tells
// whether it could.
bool makeForeign(const std::string& path) { return ::lchown(path.c_str(), kOtherUser, -1) == 0; }

// The names of the entries made in `dir` while `act` runs.
std::vector<std::string> namesCreatedDuring(const std::string& dir,
                                            const std::function<void()>& act) {
  // Without IN_NONBLOCK the reading loop would wait forever once the queue is empty; with it, the
  // last read returns -1 and the loop ends.
  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  EXPECT_GE(watch, 0);
  // The watch has to stand before act() runs. IN_CREATE reports a temporary even when it is gone
  // by the time of reading, but not a name that arrives by rename.
  EXPECT_GE(::inotify_add_watch(watch, dir.c_str(), IN_CREATE), 0);
  act();
  std::vector<std::string> names;
  alignas(inotify_event) char buffer[4096];
  for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;) {
    // One read can return several events packed end to end, each followed by len bytes of name and
    // padding, so the step is the header's size plus len.
    for (ssize_t at = 0; at < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      names.emplace_back(event->name);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  ::close(watch);
  return names;
}

}  // namespace

// A save's temporary carries the writer's owner tag in the form its cleaner
// reads, and a name short enough to fit wherever the target's name fits.
TEST(RealDisk, ASavesTemporaryIsNamedForItsCleanerAndFitsBesideAnyTarget) {
  Platform::TempDir tmp;
  RealDiskInterface disk;
  // The target's name already has the greatest length allowed, so a temporary named by adding to
  // it could not be created.
  const std::string longest = tmp.path() + "/" + std::string(NAME_MAX, 'c');
  const std::vector<std::string> made = namesCreatedDuring(
      tmp.path(), [&] { EXPECT_EQ(disk.writeFile(longest, "config"), std::nullopt); });
  // Just the temporary counts as made, as the target arrives by rename. The check is an ASSERT
  // because front() on an empty vector is undefined.
  ASSERT_EQ(made.size(), 1u);
  const std::string& name = made.front();
  const std::string stem = ".quillfen-" + Platform::ownerTag();
  EXPECT_EQ(name.rfind(stem, 0), 0u) << name;
  EXPECT_TRUE(name.ends_with(".tmp")) << name;
  EXPECT_LE(name.size(), 34u) << name;
  EXPECT_EQ(sortedNames(disk, tmp.path()), std::vector<std::string>{std::string(NAME_MAX, 'c')});
}

// Only what this user's killed writers left on this host and in this pid
// namespace goes; the earlier unmarked names are left alone.
TEST(RealDisk, TemporariesOfEndedWritersGoAtTheNextSaveInTheirDirectory) {
  Platform::TempDir tmp;
  RealDiskInterface disk;
  ASSERT_TRUE(Platform::placeMark().has_value());
  const std::string mark = *Platform::placeMark();
  const std::string ended = std::to_string(endedProcessId());
  const std::string running = std::to_string(::getpid());
  struct Case {
    std::string name;
    bool removed;
    bool foreign = false;  // owned by another user
    bool directory = false;
  };
  // The first two names fit in every respect and go. Each one after them misses something: the
  // owner, the kind, an ended process, this place's mark, the number, the ending or a separator.
  const std::vector<Case> cases = {
      {".quillfen-" + mark + "-" + ended + "-1.tmp", true},
      {".quillfen-" + mark + "-" + ended + "-27.tmp", true},
      {".quillfen-" + mark + "-" + ended + "-5.tmp", false, true},
      {".quillfen-" + mark + "-" + ended + "-6.tmp", false, false, true},
      {".quillfen-" + mark + "-" + running + "-1.tmp", false},
      {".quillfen-" + otherMark() + "-" + ended + "-1.tmp", false},
      {".quillfen-" + mark + "-" + ended + "-x.tmp", false},
      {".quillfen-" + mark + "-" + ended + "-1.tmp.hs", false},
      {".quillfen-" + mark + "-" + ended + ".tmp", false},
      {".quillfen-" + mark + ended + "-1.tmp", false},
      {".quillfen-" + ended + "-1.tmp", false},
      {".UserConfig.hs.tmp-" + ended + "-3", false},
      {".UserConfig.hs.bak.tmp-" + ended + "-4", false},
      {"quillfen-" + mark + "-" + ended + "-1.tmp", false},
      {"notes.txt", false},
  };
  std::vector<std::string> kept = {"UserConfig.hs"};
  for (const Case& c : cases) {
    const std::string path = tmp.path() + "/" + c.name;
    if (c.directory) {
      fs::create_directory(path);
    } else {
      makeSparseFile(path, 7);
    }
    // Giving a file away needs privilege. Without it the file would still belong to this user and
    // be cleared like the first two, so the case is dropped.
    if (c.foreign && !makeForeign(path)) {
      fs::remove(path);
      continue;
    }
    if (!c.removed) kept.push_back(c.name);
  }
  std::sort(kept.begin(), kept.end());
  // This one save both writes its file and clears the leftovers; nothing else in the test asks for
  // the cleaning.
  ASSERT_EQ(disk.writeFile(tmp.path() + "/UserConfig.hs", "config"), std::nullopt);
  EXPECT_EQ(sortedNames(disk, tmp.path()), kept);
}

// A run's temporary directory left by a killed run of this user, host and
// pid namespace goes when the next one is made; any other stays.
TEST(RealDisk, RunDirectoriesOfEndedRunsGoWhenTheNextIsMade) {
  Platform::TempDir usual;
  // TMPDIR makes the run directory below land in this test's own directory, among the planted
  // names.
  Platform::ScopedEnvironmentVariable tmpdir("TMPDIR", usual.path());
  RealDiskInterface disk;
  ASSERT_TRUE(Platform::placeMark().has_value());
  const std::string mark = *Platform::placeMark();
  const std::string ended = std::to_string(endedProcessId());
  const std::string running = std::to_string(::getpid());
  // In order, these differ from the abandoned name below by a shorter ending, a running process,
  // another place's mark, no mark at all, and another prefix.
  std::vector<std::string> kept = {"quillfen-ghc-" + mark + "-" + ended + "-abc",
                                   "quillfen-ghc-" + mark + "-" + running + "-abcdef",
                                   "quillfen-ghc-" + otherMark() + "-" + ended + "-abcdef",
                                   "quillfen-ghc-" + ended + "-abcdef",
                                   "quillfen-other-" + mark + "-" + ended + "-abcdef"};
  for (const std::string& name : kept) fs::create_directory(usual.path() + "/" + name);
  // Apart from its last letters, which let both exist side by side, this name equals the abandoned
  // one; only the owner sets them apart.
  const std::string foreign = "quillfen-ghc-" + mark + "-" + ended + "-uvwxyz";
  fs::create_directory(usual.path() + "/" + foreign);
  if (makeForeign(usual.path() + "/" + foreign)) {
    kept.push_back(foreign);
  } else {
    fs::remove(usual.path() + "/" + foreign);
  }
  const std::string abandoned = usual.path() + "/quillfen-ghc-" + mark + "-" + ended + "-abcdef";
  fs::create_directory(abandoned);
  // With a file inside, the abandoned directory cannot go by a plain rmdir, so its content has to
  // be removed first.
  makeSparseFile(abandoned + "/ghc_1.so", 5);

  // Constructing this object clears the old directories and makes the new one. It lives to the end
  // of the test, so its own directory is among the expected names.
  const Platform::TemporaryDirectory next("quillfen-ghc-");
  ASSERT_TRUE(next.made()) << next.error();
  EXPECT_EQ(next.path().rfind(usual.path() + "/quillfen-ghc-" + Platform::ownerTag(), 0), 0u);
  std::vector<std::string> expected = kept;
  expected.push_back(fs::path(next.path()).filename());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(sortedNames(disk, usual.path()), expected);
}

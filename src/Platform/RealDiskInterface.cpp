#include "Platform/RealDiskInterface.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <system_error>

#include "Platform/DiskPaths.h"
#include "Platform/Leftovers.h"
#include "Platform/ProgramEnd.h"
#include "Platform/RemovedAtEnd.h"

namespace Platform {

namespace {

// A chain longer than this counts as a loop, as it does for the kernel.
constexpr int kMaxLinkHops = 40;

// What the symbolic link at `path` holds; nothing when `path` is no link
// (or names nothing). A text too long to hold is ENAMETOOLONG.
std::optional<std::string> linkText(const std::string& path, int& error) {
  char text[PATH_MAX];
  const ssize_t n = ::readlink(path.c_str(), text, sizeof text);
  if (n < 0) return std::nullopt;
  if (static_cast<std::size_t>(n) == sizeof text) {
    error = ENAMETOOLONG;
    return std::nullopt;
  }
  return std::string(text, static_cast<std::size_t>(n));
}

// The end of a chain of links from `path`, given with its directory's real
// path so that failure texts name it plainly; a failure when that directory
// does not exist.
DiskError settleTarget(const std::string& path, std::string& target) {
  char dir[PATH_MAX];
  if (::realpath(parentOf(target).c_str(), dir) != nullptr) {
    target = joinPath(dir, baseName(target));
  } else if (errno == ENOENT || errno == ENOTDIR) {
    return path + ": links to " + target + ", in a directory that does not exist";
  }
  return std::nullopt;
}

// The file that a write to `path` replaces: the end of its chain of symbolic
// links, each read relative to its own directory, whether or not that file
// exists yet.
DiskError followLinks(const std::string& path, std::string& target) {
  target = path;
  for (int hops = 0; hops <= kMaxLinkHops; ++hops) {
    int error = 0;
    const std::optional<std::string> next = linkText(target, error);
    if (error != 0) return describe(target, "openFile", error);
    if (!next) return hops == 0 ? std::nullopt : settleTarget(path, target);
    target = joinPath(parentOf(target), *next);
  }
  return describe(path, "openFile", ELOOP);
}

bool writeAll(int fd, std::string_view text) {
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// A temporary's name: ".quillfen-<mark>-<pid>-<n>.tmp", short (about 34
// characters at most) so that it fits wherever the target's name does.
constexpr std::string_view kTemporaryPrefix = ".quillfen-";
constexpr std::string_view kTemporarySuffix = ".tmp";

// Opens a fresh file in `dir`; -1 with errno set on failure.
int openTemporary(const std::string& dir, std::string& tempPath) {
  static long counter = 0;
  const std::string stem = dir + "/" + std::string(kTemporaryPrefix) + ownerTag();
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = stem + std::to_string(++counter) + std::string(kTemporarySuffix);
    int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// What a save that was killed before its rename leaves in the directory.
const LeftoverNames kAbandonedTemporaries{kTemporaryPrefix, kTemporarySuffix, S_IFREG, isDecimal};

void syncDirectory(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// An existing target must be a regular file that accepts writing, as
// opening it for writing would require; on success tells its permission bits.
DiskError probeTarget(const std::string& target, std::optional<mode_t>& mode) {
  struct stat st {};
  if (::stat(target.c_str(), &st) != 0) {
    return errno == ENOENT ? std::nullopt : DiskError(describe(target, "openFile", errno));
  }
  if (S_ISDIR(st.st_mode)) return describe(target, "openFile", EISDIR);
  if (!S_ISREG(st.st_mode)) return notRegularText(target);
  int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return describe(target, "openFile", errno);
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  ::close(fd);
  if (!regular) return notRegularText(target);
  mode = st.st_mode & 07777;
  return std::nullopt;
}

// Opens a new file through `open`, which names it in `path`; the file is on
// record to be removed at the program's end from the moment it exists. -1
// with errno set on failure.
template <typename Open>
int openOnRecord(RemovedAtEnd& removedAtEnd, std::string& path, Open open) {
  int fd = -1;
  int error = 0;
  {
    EndingSignalsHeld held;
    fd = open(path);
    error = errno;
    if (fd >= 0) removedAtEnd.record(path);
  }
  errno = error;
  return fd;
}

// Fills a new file through `fill`, flushes it to the disk and closes it;
// false with the failure's errno in `error` when any step fails.
bool fillAndClose(int fd, const std::function<bool(int fd)>& fill, int& error) {
  bool done = fill(fd) && ::fsync(fd) == 0;
  error = errno;
  if (::close(fd) != 0 && done) {
    done = false;
    error = errno;
  }
  return done;
}

// Writes the new content through `fill` into a temporary beside the file
// that `path` names, then renames it over that file.
DiskError replaceFile(const std::string& path, const std::function<bool(int fd)>& fill) {
  std::string target;
  if (DiskError unresolved = followLinks(path, target)) return unresolved;
  const std::string dir = parentOf(target);
  removeLeftovers(dir, kAbandonedTemporaries);
  std::optional<mode_t> mode;
  if (DiskError refused = probeTarget(target, mode)) return refused;

  std::string tempPath;
  RemovedAtEnd removedAtEnd;  // a save that the program's end cuts short leaves nothing
  const int fd = openOnRecord(removedAtEnd, tempPath,
                              [&dir](std::string& made) { return openTemporary(dir, made); });
  if (fd < 0) return describe(target, "openFile", errno);
  if (mode) ::fchmod(fd, *mode);

  int error = 0;
  const bool written = fillAndClose(fd, fill, error);
  if (written && ::rename(tempPath.c_str(), target.c_str()) == 0) {
    syncDirectory(dir);
    return std::nullopt;
  }
  if (written) error = errno;
  ::unlink(tempPath.c_str());
  return describe(target, "writeFile", error);
}

// Opens a regular file (links followed) for reading, never waiting on
// anything else that stands at the path; on failure tells why.
DiskError openRegularFile(const std::string& path, int& fd) {
  fd = -1;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return describe(path, "openFile", errno);
  if (!S_ISREG(st.st_mode)) return notRegularText(path);
  fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return describe(path, "openFile", errno);
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) return std::nullopt;
  ::close(fd);
  fd = -1;
  return notRegularText(path);
}

// Reads to the end of the file, unless it holds more than `limit` bytes.
std::optional<std::string> readAtMost(int fd, std::uint64_t limit) {
  std::string text;
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) return text;
    if (text.size() + static_cast<std::size_t>(n) > limit) return std::nullopt;
    text.append(buffer, static_cast<std::size_t>(n));
  }
}

// Copies to the end of `from`; a failure to read it is kept in `readError`.
bool copyAll(int from, int to, int& readError) {
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(from, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) readError = errno;
    if (n <= 0) return n == 0;
    if (!writeAll(to, std::string_view(buffer, static_cast<std::size_t>(n)))) return false;
  }
}

struct NameMade {
  std::string path;
  int error;  // 0 when made
};

// Makes the first free one of `name`, `name`.1, `name`.2, … through `make`,
// which gives 0 or the errno of its failure; a name that is taken (EEXIST,
// whatever stands there) passes the turn to the next.
template <typename Make>
NameMade makeFirstFree(const std::string& name, Make make) {
  for (unsigned long n = 0;; ++n) {
    std::string candidate = n == 0 ? name : name + "." + std::to_string(n);
    const int error = make(candidate);
    if (error != EEXIST) return {std::move(candidate), error};
  }
}

// A hard link `name` to the file at the end of `path`'s links.
int linkTo(const std::string& path, const std::string& name) {
  return ::linkat(AT_FDCWD, path.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0
                                                                                          : errno;
}

// A new file `name` holding a copy of the open regular file `source`, with
// its permission bits; a failure to read the source is kept in `readError`.
int copyTo(int source, const std::string& name, int& readError) {
  std::string made = name;
  RemovedAtEnd removedAtEnd;  // a copy that the program's end cuts short leaves nothing
  const int fd = openOnRecord(removedAtEnd, made, [](const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  });
  if (fd < 0) return errno;
  struct stat st {};
  if (::fstat(source, &st) == 0) ::fchmod(fd, st.st_mode & 0777);
  int error = 0;
  if (fillAndClose(fd, [source, &readError](int to) { return copyAll(source, to, readError); },
                   error)) {
    return 0;
  }
  ::unlink(name.c_str());
  return error != 0 ? error : EIO;
}

}  // namespace

DiskError RealDiskInterface::makeDirectories(const std::string& path) {
  for (const std::string& dir : directoryChain(path)) {
    if (::mkdir(dir.c_str(), 0777) == 0) continue;
    int error = errno;
    struct stat st {};
    if (error == EEXIST && ::stat(dir.c_str(), &st) == 0) {
      if (S_ISDIR(st.st_mode)) continue;
      error = ENOTDIR;
    }
    return describe(dir, "createDirectory", error);
  }
  return std::nullopt;
}

DiskError RealDiskInterface::writeFile(const std::string& path, const std::string& text) {
  return replaceFile(path, [&text](int fd) { return writeAll(fd, text); });
}

KeptFile RealDiskInterface::keepFile(const std::string& path, const std::string& name) {
  int source = -1;
  if (DiskError refused = openRegularFile(path, source)) return {"", refused};
  NameMade kept = makeFirstFree(name, [&path](const std::string& at) { return linkTo(path, at); });
  const char* operation = "createLink";
  int readError = 0;
  if (kept.error == EXDEV || kept.error == EPERM) {
    kept = makeFirstFree(name, [source, &readError](const std::string& at) {
      return copyTo(source, at, readError);
    });
    operation = "copyFile";
  }
  ::close(source);
  if (readError != 0) return {"", describe(path, "readFile", readError)};
  if (kept.error != 0) return {"", describe(kept.path, operation, kept.error)};
  syncDirectory(parentOf(kept.path));
  return {kept.path, std::nullopt};
}

std::optional<std::string> RealDiskInterface::readFile(const std::string& path) {
  int fd = -1;
  if (openRegularFile(path, fd)) return std::nullopt;
  std::optional<std::string> text = readAtMost(fd, kMaxReadableFileBytes);
  ::close(fd);
  return text;
}

DiskError RealDiskInterface::checkReadable(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return describe(path, "getFileStatus", errno);
  if (!S_ISREG(st.st_mode)) return notRegularText(path);
  if (static_cast<std::uint64_t>(st.st_size) > kMaxReadableFileBytes) return tooLargeText(path);
  return std::nullopt;
}

bool RealDiskInterface::isFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool RealDiskInterface::isDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool RealDiskInterface::isAbsent(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

DirectoryListing RealDiskInterface::listDirectory(const std::string& path) {
  DirectoryListing listing;
  DIR* dir = ::opendir(path.c_str());
  if (dir == nullptr) {
    listing.error = describe(path, "getDirectoryContents", errno);
    return listing;
  }
  errno = 0;
  while (const dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") listing.names.push_back(name);
    errno = 0;
  }
  if (errno != 0) listing.error = describe(path, "getDirectoryContents", errno);
  ::closedir(dir);
  return listing;
}

}  // namespace Platform

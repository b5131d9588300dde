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
const std::string kTemporaryPrefix = ".quillfen-";
const std::string kTemporarySuffix = ".tmp";

// Opens a fresh file in `dir`; -1 with errno set on failure.
int openTemporary(const std::string& dir, std::string& tempPath) {
  static long counter = 0;
  const std::string stem = dir + "/" + kTemporaryPrefix + ownerTag();
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = stem + std::to_string(++counter) + kTemporarySuffix;
    int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// The process that wrote a temporary of this name on this host and in this
// pid namespace, when it is one.
std::optional<pid_t> temporaryWriter(std::string_view name) {
  if (!name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix)) {
    return std::nullopt;
  }
  name.remove_prefix(kTemporaryPrefix.size());  // the prefix ends where no suffix can start
  name.remove_suffix(kTemporarySuffix.size());
  const std::optional<OwnedName> owned = madeHere(name);
  if (!owned || !isDecimal(owned->rest)) return std::nullopt;
  return owned->pid;
}

// Removes the effective user's temporaries in `dir` whose writer no longer
// runs: a save that was killed before its rename.
void removeAbandonedTemporaries(RealDiskInterface& disk, const std::string& dir) {
  for (const std::string& name : disk.listDirectory(dir).names) {
    const std::optional<pid_t> writer = temporaryWriter(name);
    const std::string path = dir + "/" + name;
    if (writer && abandoned(path, S_IFREG, *writer)) ::unlink(path.c_str());
  }
}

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

// Writes the new content through `fill` into a temporary beside the file
// that `path` names, then renames it over that file.
DiskError replaceFile(RealDiskInterface& disk, const std::string& path,
                      const std::function<bool(int fd)>& fill) {
  std::string target;
  if (DiskError unresolved = followLinks(path, target)) return unresolved;
  const std::string dir = parentOf(target);
  removeAbandonedTemporaries(disk, dir);
  std::optional<mode_t> mode;
  if (DiskError refused = probeTarget(target, mode)) return refused;

  std::string tempPath;
  RemovedAtEnd removedAtEnd;  // a save that the program's end cuts short leaves nothing
  int fd = -1;
  int openError = 0;
  {
    EndingSignalsHeld held;
    fd = openTemporary(dir, tempPath);
    openError = errno;
    if (fd >= 0) removedAtEnd.record(tempPath);
  }
  if (fd < 0) return describe(target, "openFile", openError);
  if (mode) ::fchmod(fd, *mode);

  bool written = fill(fd) && ::fsync(fd) == 0;
  int error = errno;
  if (::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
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
  return replaceFile(*this, path, [&text](int fd) { return writeAll(fd, text); });
}

DiskError RealDiskInterface::copyFile(const std::string& from, const std::string& to) {
  int source = -1;
  if (DiskError refused = openRegularFile(from, source)) return refused;
  int readError = 0;
  DiskError failed = replaceFile(
      *this, to, [source, &readError](int fd) { return copyAll(source, fd, readError); });
  ::close(source);
  if (failed && readError != 0) return describe(from, "readFile", readError);
  return failed;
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

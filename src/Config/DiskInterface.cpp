/*
 * Implements the configuration's disk twice: over POSIX calls and over a map in memory. Both share
 * the path helpers at the top and the error text built by describe, so their failures look alike.
 * A real write resolves links, probes the target, fills a temporary file and renames it over the
 * target. The in-memory disk keys its entries by normalised path and numbers them on creation,
 * which gives listings a stable order.
 */
#include "Config/DiskInterface.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace Config {

namespace {

// The error number is taken by value, so callers can pass errno before the text building has a
// chance to change it.
std::string describe(const std::string& path, const char* operation, int error) {
  return path + ": " + operation + ": " + std::system_category().message(error);
}

// Without repeated or trailing separators; "/" stays "/".
std::string normalise(const std::string& path) {
  // "/a//b/" becomes "/a/b". An empty path stays empty, and "." and ".." are not resolved.
  std::string out;
  for (char c : path) {
    if (c == '/' && !out.empty() && out.back() == '/') continue;
    out += c;
  }
  if (out.size() > 1 && out.back() == '/') out.pop_back();
  return out;
}

// "/a/b" gives "/a", "/a" gives "/", and a bare name gives ".".
std::string parentOf(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string baseName(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The prefixes of a path that name directories to create, shortest first.
std::vector<std::string> directoryChain(const std::string& path) {
  std::vector<std::string> chain;
  std::string p = normalise(path);
  // Starting at 1 skips the leading slash, which would otherwise yield an empty prefix. "/a/b"
  // gives "/a" and "/a/b", "/" gives itself, and an empty path gives no entries.
  for (std::size_t i = 1; i <= p.size(); ++i) {
    if (i == p.size() || p[i] == '/') chain.push_back(p.substr(0, i));
  }
  return chain;
}

// ---- Real disk helpers --------------------------------------------------

// A write through a symbolic link replaces the file it points to.
std::string resolveLink(const std::string& path) {
  struct stat st {};
  // lstat looks at the link itself. The link has to be resolved because a rename onto its path
  // would replace the link and leave the file behind it unchanged.
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) == nullptr) return path;
  return resolved;
}

bool writeAll(int fd, const std::string& text) {
  std::size_t done = 0;
  // write may take only part of the data, so the loop continues from the bytes done. An
  // interrupted call is repeated; a result of 0 counts as failure, as retrying it might never end.
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Opens a fresh file next to `target`; -1 with errno set on failure.
int openTemporary(const std::string& target, std::string& tempPath) {
  static long counter = 0;
  // The temporary must be in the target's directory, since rename cannot cross file systems. For
  // "/c/x.hs", process 42 and count 1 the name is "/c/.x.hs.tmp-42-1".
  std::string stem = parentOf(target) + "/." + baseName(target) + ".tmp-" +
                     std::to_string(::getpid()) + "-";
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = stem + std::to_string(++counter);
    // O_EXCL makes the open fail if the name is taken, so no existing file is overwritten. Only
    // that case tries the next number; other errors return at once.
    int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Makes the rename itself durable. Failures are ignored because the new content is already in
// place by then.
void syncDirectory(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// An existing target must accept writing, as opening it for writing would
// require; on success tells its permission bits.
DiskError probeTarget(const std::string& target, std::optional<mode_t>& mode) {
  // Without O_CREAT and O_TRUNC the probe neither creates nor changes the file. O_NONBLOCK keeps
  // it from waiting on a FIFO that has no reader.
  int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    // A missing target is fine and leaves the mode empty, so the new file keeps the permissions it
    // was created with.
    if (errno == ENOENT) return std::nullopt;
    return describe(target, "openFile", errno);
  }
  struct stat st {};
  if (::fstat(fd, &st) == 0) mode = st.st_mode & 07777;
  ::close(fd);
  return std::nullopt;
}

}  // namespace

// ---- Real disk ----------------------------------------------------------

DiskError RealDiskInterface::makeDirectories(const std::string& path) {
  for (const std::string& dir : directoryChain(path)) {
    // Creating first and asking afterwards leaves no gap in which another process could make the
    // directory between check and creation.
    if (::mkdir(dir.c_str(), 0777) == 0) continue;
    int error = errno;
    struct stat st {};
    // stat follows links, so a link to a directory is accepted as one.
    if (error == EEXIST && ::stat(dir.c_str(), &st) == 0) {
      if (S_ISDIR(st.st_mode)) continue;
      error = ENOTDIR;
    }
    return describe(dir, "createDirectory", error);
  }
  return std::nullopt;
}

DiskError RealDiskInterface::writeFile(const std::string& path, const std::string& text) {
  const std::string target = resolveLink(path);
  std::optional<mode_t> mode;
  // Renaming needs write permission only on the directory, so without this probe a read-only file
  // would be replaced.
  if (DiskError refused = probeTarget(target, mode)) return refused;

  std::string tempPath;
  int fd = openTemporary(target, tempPath);
  if (fd < 0) return describe(target, "openFile", errno);
  // Carries the old permissions over: a target with mode 0600 stays 0600 whatever the umask gave
  // the temporary.
  if (mode) ::fchmod(fd, *mode);

  // The data must reach the disk before the rename, or a crash could leave the target's name on
  // incomplete content.
  bool written = writeAll(fd, text) && ::fsync(fd) == 0;
  int error = errno;
  // A failing close also means the write failed, but it must not hide an earlier error.
  if (::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (written && ::rename(tempPath.c_str(), target.c_str()) == 0) {
    syncDirectory(parentOf(target));
    return std::nullopt;
  }
  // If written is still true, the rename failed and errno is its error; it must be read before
  // unlink can overwrite it.
  if (written) error = errno;
  ::unlink(tempPath.c_str());
  return describe(target, "writeFile", error);
}

std::optional<std::string> RealDiskInterface::readFile(const std::string& path) {
  if (isDirectory(path)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  // An empty file inserts nothing and sets the fail bit on the output stream only, so the result
  // is an empty string, not nothing.
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

bool RealDiskInterface::isFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool RealDiskInterface::isDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

DirectoryListing RealDiskInterface::listDirectory(const std::string& path) {
  DirectoryListing listing;
  DIR* dir = ::opendir(path.c_str());
  if (dir == nullptr) {
    listing.error = describe(path, "getDirectoryContents", errno);
    return listing;
  }
  // readdir returns null both at the end and on failure, and only errno tells them apart. It is
  // cleared before each call because the loop body may set it.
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

// ---- In-memory disk -----------------------------------------------------

const InMemoryDiskInterface::Entry* InMemoryDiskInterface::find(const std::string& path) const {
  // The pointer refers into the map and stays valid while other entries are added.
  auto it = entries_.find(normalise(path));
  return it == entries_.end() ? nullptr : &it->second;
}

DiskError InMemoryDiskInterface::makeOneDirectory(const std::string& dir) {
  // The root gets no entry of its own, which is why other methods treat "/" specially.
  if (dir == "/") return std::nullopt;
  if (const Entry* entry = find(dir)) {
    return entry->directory ? std::nullopt : DiskError(describe(dir, "createDirectory", ENOTDIR));
  }
  entries_[dir] = Entry{true, "", ++created_};
  return std::nullopt;
}

DiskError InMemoryDiskInterface::makeDirectories(const std::string& path) {
  // Relative and empty paths are refused, as there is no current directory here.
  if (path.empty() || path[0] != '/') return describe(path, "createDirectory", ENOENT);
  for (const std::string& dir : directoryChain(path)) {
    if (DiskError failed = makeOneDirectory(dir)) return failed;
  }
  return std::nullopt;
}

DiskError InMemoryDiskInterface::writeFile(const std::string& path, const std::string& text) {
  // Counted before any check, so refused writes are included.
  ++writeAttempts_;
  const std::string target = normalise(path);
  if (const Entry* entry = find(target); entry && entry->directory) {
    return describe(target, "openFile", EISDIR);
  }
  if (readOnly_.count(target)) return describe(target, "openFile", EACCES);
  const std::string parent = parentOf(target);
  if (parent != "/") {
    const Entry* dir = find(parent);
    if (!dir) return describe(target, "openFile", ENOENT);
    if (!dir->directory) return describe(target, "openFile", ENOTDIR);
  }
  Entry& entry = entries_[target];
  // Numbers start at 1, so 0 marks an entry just created by the lookup above. Rewriting a file
  // keeps its place in listings.
  if (entry.order == 0) entry.order = ++created_;
  entry.content = text;
  return std::nullopt;
}

std::optional<std::string> InMemoryDiskInterface::readFile(const std::string& path) {
  const Entry* entry = find(path);
  if (!entry || entry->directory) return std::nullopt;
  return entry->content;
}

bool InMemoryDiskInterface::isFile(const std::string& path) {
  const Entry* entry = find(path);
  return entry && !entry->directory;
}

bool InMemoryDiskInterface::isDirectory(const std::string& path) {
  const Entry* entry = find(path);
  return normalise(path) == "/" || (entry && entry->directory);
}

DirectoryListing InMemoryDiskInterface::listDirectory(const std::string& path) {
  DirectoryListing listing;
  const std::string dir = normalise(path);
  if (unlistable_.count(dir)) {
    listing.error = describe(dir, "getDirectoryContents", EACCES);
    return listing;
  }
  if (!isDirectory(dir)) {
    // An entry that exists but is no directory must be a file, hence the two different errors.
    listing.error = describe(dir, "getDirectoryContents", find(dir) ? ENOTDIR : ENOENT);
    return listing;
  }
  std::map<long, std::string> byOrder;
  for (const auto& [entryPath, entry] : entries_) {
    // Only direct children match: "/a/b/c" has the parent "/a/b" and is left out of a listing of
    // "/a". The map sorts the names by creation number instead of by path.
    if (entryPath != dir && parentOf(entryPath) == dir) byOrder[entry.order] = baseName(entryPath);
  }
  for (auto& [order, name] : byOrder) listing.names.push_back(std::move(name));
  return listing;
}

}  // namespace Config

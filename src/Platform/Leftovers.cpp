#include "Platform/Leftovers.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "Platform/RemovedAtEnd.h"

namespace Platform {

namespace {

constexpr std::size_t kMarkLength = 8;

// Stands where the mark goes when this place has none; not hex, so it never
// equals a mark.
const std::string kNoMark(kMarkLength, 'x');

// 32-bit FNV-1a.
std::uint32_t hashText(std::string_view text) {
  std::uint32_t hash = 2166136261u;
  for (char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return hash;
}

// The process id at the start of "<pid>-<rest>", or nothing.
std::optional<OwnedName> splitProcessId(std::string_view text) {
  const auto dash = text.find('-');
  if (dash == std::string_view::npos || !isDecimal(text.substr(0, dash))) return std::nullopt;
  long long pid = 0;
  const auto parsed = std::from_chars(text.data(), text.data() + dash, pid);
  if (parsed.ec != std::errc() || pid < 1 || pid > INT_MAX) return std::nullopt;
  return OwnedName{static_cast<pid_t>(pid), text.substr(dash + 1)};
}

bool processRuns(pid_t pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; }

// The process that left an entry of this name, when the name is one of `names`.
std::optional<pid_t> leftBy(std::string_view name, const LeftoverNames& names) {
  if (name.size() < names.prefix.size() + names.suffix.size() || !name.starts_with(names.prefix) ||
      !name.ends_with(names.suffix)) {
    return std::nullopt;
  }
  name.remove_prefix(names.prefix.size());
  name.remove_suffix(names.suffix.size());
  const std::optional<OwnedName> owned = madeHere(name);
  if (!owned || !names.restFits(owned->rest)) return std::nullopt;
  return owned->pid;
}

}  // namespace

bool isDecimal(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<std::string> placeMark() {
  struct utsname host {};
  struct stat ns {};
  if (::uname(&host) != 0 || ::stat("/proc/self/ns/pid", &ns) != 0) return std::nullopt;
  // The host's name tells hosts apart (the first pid namespace has the same
  // inode on every host); the namespace tells apart containers that share
  // a host's name.
  const std::string identity = std::string(host.nodename) + '\0' + std::to_string(ns.st_dev) +
                               ':' + std::to_string(ns.st_ino);
  char mark[kMarkLength + 1];
  std::snprintf(mark, sizeof mark, "%08x", static_cast<unsigned>(hashText(identity)));
  return std::string(mark);
}

std::string ownerTag() {
  return placeMark().value_or(kNoMark) + "-" + std::to_string(::getpid()) + "-";
}

std::optional<OwnedName> madeHere(std::string_view text) {
  const std::optional<std::string> mark = placeMark();
  if (!mark || !text.starts_with(*mark + "-")) return std::nullopt;
  return splitProcessId(text.substr(mark->size() + 1));
}

bool abandoned(const std::string& path, mode_t type, pid_t pid) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == type &&
         st.st_uid == ::geteuid() && !processRuns(pid);
}

void removeLeftovers(const std::string& dir, const LeftoverNames& names) {
  std::error_code error;
  for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end;
       it.increment(error)) {
    const std::optional<pid_t> pid = leftBy(it->path().filename().native(), names);
    const std::string path = it->path().native();
    if (pid && abandoned(path, names.type, *pid)) removeWithoutLibrary(path.c_str());
  }
}

}  // namespace Platform

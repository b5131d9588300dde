/*
 * Splits, joins and tidies paths as plain text and words the failure messages, without asking the
 * file system whether anything exists.
 */
#include "Platform/DiskPaths.h"

#include <filesystem>
#include <system_error>

namespace Platform {

std::string describe(const std::string& path, const char* operation, int error) {
  return path + ": " + operation + ": " + std::system_category().message(error);
}

std::string notRegularText(const std::string& path) { return path + ": not a regular file"; }

std::string tooLargeText(const std::string& path) { return path + ": larger than 16 MiB"; }

std::string normalise(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c == '/' && !out.empty() && out.back() == '/') continue;
    out += c;
  }
  if (out.size() > 1 && out.back() == '/') out.pop_back();
  return out;
}

// Expects a path without a trailing slash: "a/b" gives "a", "/a" gives "/" and "a" gives ".", but
// "a/b/" gives "a/b".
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

std::string joinPath(std::string_view first, std::string_view second) {
  return (std::filesystem::path(first) / std::filesystem::path(second)).string();
}

std::vector<std::string> directoryChain(const std::string& path) {
  std::vector<std::string> chain;
  std::string p = normalise(path);
  // Starting at 1 keeps a leading slash from yielding an empty prefix: "/a//b/" is normalised to
  // "/a/b" and gives "/a", then "/a/b". An empty path gives an empty chain.
  for (std::size_t i = 1; i <= p.size(); ++i) {
    if (i == p.size() || p[i] == '/') chain.push_back(p.substr(0, i));
  }
  return chain;
}

}  // namespace Platform

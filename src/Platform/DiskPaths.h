#pragma once

// Path parts and failure texts shared by the disk interfaces, so that the
// in-memory double describes a failure exactly as the real disk does.

#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// "<path>: <operation>: <reason>", the reason being the platform's text for `error`.
std::string describe(const std::string& path, const char* operation, int error);
std::string notRegularText(const std::string& path);
std::string tooLargeText(const std::string& path);

// Without repeated or trailing separators; "/" stays "/".
std::string normalise(const std::string& path);
std::string parentOf(const std::string& path);
std::string baseName(const std::string& path);
// The platform's path join: one '/' between the parts unless the first
// already ends with one; a second part that starts with '/' stands alone.
std::string joinPath(std::string_view first, std::string_view second);
// The prefixes of a path that name directories to create, shortest first.
std::vector<std::string> directoryChain(const std::string& path);

}  // namespace Platform

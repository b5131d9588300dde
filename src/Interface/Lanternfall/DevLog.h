#pragma once

// The developer log: its buffer of entries, newest first, and one line of
// it: a severity tag, a component column and the message, so that every
// message starts in the 13th column.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Log/LogMsg.h"
#include "Terminal/Widget.h"

namespace Interface::Lanternfall {

// Entries the developer log keeps.
inline constexpr std::size_t kLogBufferLimit = 50;

// `entries` (newest first) in front of `buffer`, keeping the first 50.
std::vector<Log::LogMsg> prependLogEntries(const std::vector<Log::LogMsg>& entries,
                                           const std::vector<Log::LogMsg>& buffer);

// "[D] ", "[I] ", "[W] " or "[E] ".
std::string_view severityTag(Log::Severity severity);
// "config  ", "engine  ", "iface   ", or eight blanks for Builder and General.
std::string_view componentColumn(Log::Component component);

// The tag, the column and the message unchanged; the audience plays no part.
std::string formatLogLine(const Log::LogMsg& entry);

// Whether the entry is addressed to developers; the log panel shows only these.
bool isDeveloperEntry(const Log::LogMsg& entry);

// formatLogLine as a one-line text without an attribute of its own.
Terminal::Widget logEntryLine(const Log::LogMsg& entry);

}  // namespace Interface::Lanternfall

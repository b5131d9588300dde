#pragma once

// The standard-error logger: one tagged line per User record of Info or
// above, flushed at once. Nothing else in the system writes through it.

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "Log/Logger.h"

namespace Log {

std::string_view severityTag(Severity severity);     // "[INF]", ...
std::string_view componentPrefix(Component component);  // "iface: ", ...

// The line for a record, without its line end; none for a Debug record or
// one not meant for the User.
std::optional<std::string> stderrLine(const LogMsg& msg);

// stderrLogger's behaviour on a given stream. A failed write throws
// std::ios_base::failure and is not followed by the flush; a failed flush
// throws too.
Logger streamLogger(std::ostream& out);
Logger stderrLogger();

}  // namespace Log

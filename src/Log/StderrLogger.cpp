/*
 * Turns log records into tagged lines of text and writes them to a stream. The Logger from
 * streamLogger asks stderrLine for the text, drops the record when there is none, and otherwise
 * writes and flushes within the same call.
 */
#include "Log/StderrLogger.h"

#include <array>
#include <cstddef>
#include <iostream>
#include <ostream>

namespace Log {

std::string_view severityTag(Severity severity) {
  static constexpr std::array<std::string_view, 4> tags = {"[DBG]", "[INF]", "[WRN]", "[ERR]"};
  // The enumerator's value is the index, unchecked, so the table must match the enum in order and
  // length.
  return tags[static_cast<std::size_t>(severity)];
}

std::string_view componentPrefix(Component component) {
  static constexpr std::array<std::string_view, 5> prefixes = {
      "config: ", "engine: ", "builder: ", "iface: ", "general: "};
  return prefixes[static_cast<std::size_t>(component)];
}

std::optional<std::string> stderrLine(const LogMsg& msg) {
  if (msg.lmSeverity == Severity::Debug) return std::nullopt;
  if (msg.lmAudience != Audience::User) return std::nullopt;
  std::string line(severityTag(msg.lmSeverity));
  line += ' ';
  line += componentPrefix(msg.lmComponent);
  line += msg.lmMessage;
  return line;
}

Logger streamLogger(std::ostream& out) {
  // The stream is captured by reference and must outlive the returned Logger.
  return [&out](const LogMsg& msg) {
    std::optional<std::string> line = stderrLine(msg);
    if (!line) return;
    *line += '\n';
    out.write(line->data(), static_cast<std::streamsize>(line->size()));
    // A stream that had already failed before this record throws here too.
    if (!out) throw std::ios_base::failure("stderrLogger: writing the log line failed");
    out.flush();
    if (!out) throw std::ios_base::failure("stderrLogger: flushing the log stream failed");
  };
}

Logger stderrLogger() { return streamLogger(std::cerr); }

}  // namespace Log

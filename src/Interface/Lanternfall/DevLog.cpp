/*
 * Merges log entries into a bounded buffer and turns an entry into its line of text. formatLogLine
 * puts tag, column and message together, and logEntryLine wraps the result as a widget. Whether an
 * entry is for developers is a separate test that the formatting does not make.
 */
#include "Interface/Lanternfall/DevLog.h"

#include <algorithm>

namespace Interface::Lanternfall {

std::vector<Log::LogMsg> prependLogEntries(const std::vector<Log::LogMsg>& entries,
                                           const std::vector<Log::LogMsg>& buffer) {
  std::vector<Log::LogMsg> joined;
  joined.reserve(std::min(kLogBufferLimit, entries.size() + buffer.size()));
  for (const auto* part : {&entries, &buffer}) {
    for (const Log::LogMsg& entry : *part) {
      // The new entries are copied first, so a full log loses its oldest: 3 new before 49 old drop
      // the last 2 of the old.
      if (joined.size() == kLogBufferLimit) return joined;
      joined.push_back(entry);
    }
  }
  return joined;
}

std::string_view severityTag(Log::Severity severity) {
  switch (severity) {
    case Log::Severity::Debug: return "[D] ";
    case Log::Severity::Info: return "[I] ";
    case Log::Severity::Warning: return "[W] ";
    case Log::Severity::Error: return "[E] ";
  }
  // Reached only by a value outside the enumeration, which then shows as an error.
  return "[E] ";
}

std::string_view componentColumn(Log::Component component) {
  switch (component) {
    case Log::Component::Config: return "config  ";
    case Log::Component::Engine: return "engine  ";
    case Log::Component::Interface: return "iface   ";
    case Log::Component::Builder:
    case Log::Component::General: break;
  }
  return "        ";
}

std::string formatLogLine(const Log::LogMsg& entry) {
  std::string line(severityTag(entry.lmSeverity));
  line += componentColumn(entry.lmComponent);
  line += entry.lmMessage;
  return line;
}

bool isDeveloperEntry(const Log::LogMsg& entry) {
  return entry.lmAudience == Log::Audience::Developer;
}

Terminal::Widget logEntryLine(const Log::LogMsg& entry) {
  return Terminal::text(formatLogLine(entry));
}

}  // namespace Interface::Lanternfall

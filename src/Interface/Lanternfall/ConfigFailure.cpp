/*
 * Turns a failure text of the configuration code into a status line and developer-log entries.
 * reportConfigFailure puts the first line in the status and passes the whole text through
 * failureLogEntries, which splits it and caps the count; prependLogEntries then bounds the buffer.
 * A kept file takes a shorter path: a note for the status and one Info entry.
 */
#include "Interface/Lanternfall/ConfigFailure.h"

#include <utility>

#include "Interface/Lanternfall/DevLog.h"
#include "Interface/Lanternfall/NumberFormat.h"
#include "Platform/DiskPaths.h"

namespace Interface::Lanternfall {

namespace {

std::vector<std::string> nonEmptyLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    // Neighbouring breaks, or one at the end, leave end equal to start, which drops the empty
    // piece.
    if (end > start) lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

Log::LogMsg failureEntry(std::string message) {
  return Log::LogMsg{Log::Severity::Error, Log::Audience::Developer, Log::Component::Config,
                     std::move(message)};
}

}  // namespace

std::string budgetNotSavedLead(std::string_view change, std::uint32_t budget) {
  return "Budget " + std::string(change) + " to " + decimalText(budget) +
         " shinies for this session, but not saved: ";
}

std::string firstFailureLine(const std::string& failure) {
  // Without a break, find gives npos and substr takes the whole text.
  std::string line = failure.substr(0, failure.find('\n'));
  if (!line.empty() && line.back() == ':') line.pop_back();
  return line;
}

std::vector<Log::LogMsg> failureLogEntries(const std::string& failure) {
  std::vector<std::string> lines = nonEmptyLines(failure);
  // With 40 lines all are kept; with 45, 39 are kept and the last entry counts the other 6, so
  // there are never more than 40 entries.
  const std::size_t kept = lines.size() <= kFailureLogLines ? lines.size() : kFailureLogLines - 1;
  std::vector<Log::LogMsg> entries;
  entries.reserve(kFailureLogLines);
  for (std::size_t i = 0; i < kept; ++i) entries.push_back(failureEntry(std::move(lines[i])));
  if (kept < lines.size()) {
    entries.push_back(
        failureEntry("\u2026 and " + decimalText(lines.size() - kept) + " more lines"));
  }
  return entries;
}

AppState reportConfigFailure(AppState state, std::string_view lead, const std::string& failure) {
  std::vector<Log::LogMsg> entries = failureLogEntries(failure);
  state.asStatus =
      std::string(lead) + firstFailureLine(failure) + "  |  " + std::string(treeScreenHelp);
  // The entries come in the text's order but the buffer is newest first, so they are reversed; one
  // failure takes at most 40 of its 50 places.
  state.asLogBuffer = prependLogEntries({entries.rbegin(), entries.rend()}, state.asLogBuffer);
  return state;
}

std::string keptFileNote(const std::string& keptPath) {
  return " The file that did not load is kept as " + Platform::baseName(keptPath) + ".";
}

AppState logKeptFile(AppState state, const std::string& keptPath) {
  const Log::LogMsg entry{Log::Severity::Info, Log::Audience::Developer, Log::Component::Config,
                          "The file that did not load is kept as " + keptPath};
  state.asLogBuffer = prependLogEntries({entry}, state.asLogBuffer);
  return state;
}

}  // namespace Interface::Lanternfall

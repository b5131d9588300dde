#pragma once

// How a configuration file that could not be loaded or saved reaches the
// user: the status line names the failure's first line, and the developer
// log holds its whole text. So too for the name a save kept an unloaded
// file under.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Interface/Lanternfall/AppState.h"
#include "Log/LogMsg.h"

namespace Interface::Lanternfall {

// Lines of a failure the log takes in full; a longer text gives one line less
// and the count of the rest.
inline constexpr std::size_t kFailureLogLines = 40;

inline constexpr std::string_view configNotLoadedLead =
    "Configuration not loaded, built-in settings in use: ";

// "Budget <change> to <budget> shinies for this session, but not saved: ",
// for the changes "set" (a confirmation) and "corrected" (at start-up).
std::string budgetNotSavedLead(std::string_view change, std::uint32_t budget);

// The failure's text up to its first line break, without a trailing colon.
std::string firstFailureLine(const std::string& failure);

// One entry for each non-empty line of the failure, in the text's order
// (Error, Developer, Config); beyond 40 lines the first 39 and then
// "… and N more lines".
std::vector<Log::LogMsg> failureLogEntries(const std::string& failure);

// The status line becomes the lead, the failure's first line and the tree
// screen's help; the failure's entries go in front of the developer log,
// newest first, so that the log panel lists them in the text's order.
AppState reportConfigFailure(AppState state, std::string_view lead,
                             const std::string& failure);

// " The file that did not load is kept as <name>.", the name without its
// directory, for the status line of a save that kept it.
std::string keptFileNote(const std::string& keptPath);

// The kept file's full path in front of the developer log.
AppState logKeptFile(AppState state, const std::string& keptPath);

}  // namespace Interface::Lanternfall

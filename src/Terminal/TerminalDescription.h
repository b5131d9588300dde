#pragma once

// What the console reads from the terminal's description (terminfo).
// Used by the console backend only.

#include <optional>
#include <string>

namespace Terminal {

// Before the console opens: what the terminal that TERM names lacks for the
// console, as the text of a refusal; nothing when it has what the console
// needs, or when the type is unknown, which the library's set-up reports.
// Looks only at the description: the terminal itself is left as it is.
std::optional<std::string> missingTerminalAbility();

}  // namespace Terminal

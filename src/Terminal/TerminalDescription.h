#pragma once

// What the console reads from the terminal's description (terminfo).
// Used by the console backend only.

#include <optional>
#include <string>

namespace Terminal {

// Of the terminal the library has set up last: the string capability `name`,
// nothing when the terminal lacks it.
const char* stringCapability(const char* name);

// Before the console opens: what the terminal that TERM names lacks for the
// console, as the text of a refusal; nothing when it has what the console
// needs, or when the type is unknown, which the library's set-up reports.
// Looks only at the description: the terminal itself is left as it is.
std::optional<std::string> missingTerminalAbility();

// Of the terminal the library has set up last: whether the library can write
// the lower-right cell of a console one column wide. On a terminal whose
// automatic margin it cannot switch off, it writes that cell by way of the
// column before it, which such a console lacks.
bool writesLowerRightAtWidthOne();

}  // namespace Terminal

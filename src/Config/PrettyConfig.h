#pragma once

// The configuration file: a source module of the configuration language whose
// `config` is the printable form of a UserConfig, laid out over several lines.

#include <string>
#include <string_view>

#include "Config/UserConfig.h"

namespace Config {

// The whole text of the configuration file for `config`; every line, the
// last one included, ends with a newline.
std::string prettyConfig(const UserConfig& config);

// Lays a one-line printable form out over several lines: brackets with more
// than one entry open a block, 4 columns per level, no trailing spaces, no
// final newline. Defined for every text.
std::string layoutPrintableForm(std::string_view printable);

}  // namespace Config

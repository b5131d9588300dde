#pragma once

// Loading one configuration file through GHC's interpreter, with every
// outcome turned into a configuration or an error text.

#include <string>

#include "Config/ConfigParse.h"
#include "Config/GhcInvocation.h"
#include "Config/GhcOutcome.h"

namespace Config {

// The error text of an interpreter error; the one place that knows the
// prefixes of the four kinds.
std::string interpreterErrorText(const InterpreterError& error);
// The error text of a failure raised while the record was forced.
std::string evaluationErrorText(const std::string& failure);

// The record the outcome carries, or the outcome's error text. A printable
// form that cannot be read back is an UnknownError.
ConfigResult configFromOutcome(const GhcOutcome& outcome);

// Runs GHC on the file at `path` (given to GHC unchanged; a relative one is
// first taken from the working directory, since GHC runs in a directory of
// its own) and evaluates its `config` in full. Never throws; writes no log.
ConfigResult interpretConfigFile(const std::string& path, const GhcSettings& settings);
ConfigResult interpretConfigFile(const std::string& path);  // with defaultGhcSettings()

}  // namespace Config

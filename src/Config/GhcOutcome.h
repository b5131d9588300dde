#pragma once

// What one GHC run on a configuration file came to: the printable form of
// the record, the text of an exception raised while forcing it, or an
// interpreter error of one of four kinds.

#include <chrono>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Platform/Subprocess.h"

namespace Config {

enum class InterpreterErrorKind { UnknownError, WontCompile, NotAllowed, GhcException };

struct GhcError {
  std::string errMsg;  // one compiler message, location line included
};

struct InterpreterError {
  InterpreterErrorKind kind = InterpreterErrorKind::UnknownError;
  std::string text;              // every kind but WontCompile
  std::vector<GhcError> errors;  // WontCompile, in GHC's order
};

struct PrintedValue {
  std::string printable;
};

struct EvaluationFailure {
  std::string text;  // the exception's printable text
};

using GhcOutcome = std::variant<PrintedValue, EvaluationFailure, InterpreterError>;

// Reads the child's status and streams, from the command line that
// ghcArguments gives for the file argument `file`.
GhcOutcome classifyGhcRun(const Platform::SubprocessResult& run,
                          std::chrono::milliseconds timeLimit, const std::string& file);

// The messages GHC wrote to standard error, split where a message's
// location line starts; warnings are left out.
struct Diagnostics {
  std::vector<GhcError> loadErrors;     // in the file or the modules it imports
  std::vector<GhcError> promptErrors;   // in the evaluated expression
  std::vector<GhcError> commandErrors;  // about GHC's own command line
  std::string unlocated;                // text before the first message
};
Diagnostics readDiagnostics(std::string_view err);

}  // namespace Config

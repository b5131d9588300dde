#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace Core {

// Where a program error was raised: source file without extension, line, column.
struct Origin {
  std::string file;
  int line = 0;
  int column = 0;
};

// A broken precondition: stops the computation that asked for the value.
// Nothing in the core catches it; the entry point reports it.
class ProgramError : public std::runtime_error {
 public:
  explicit ProgramError(const std::string& text, std::optional<Origin> origin = std::nullopt)
      : std::runtime_error(text), origin_(std::move(origin)) {}

  const std::optional<Origin>& origin() const { return origin_; }

 private:
  std::optional<Origin> origin_;
};

// The report of an error that reached the top of the program: its text and,
// when it has one, the place it was raised, as
//   <text>
//   CallStack (from HasCallStack):
//     error, called at src\Builder\Lanternfall\Manual:171:16 in Builder.Lanternfall.Manual
std::string stopReport(const ProgramError& error);

}  // namespace Core

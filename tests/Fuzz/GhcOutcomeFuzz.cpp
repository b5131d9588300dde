// The classification of a GHC run on any status and streams. An input is the
// status (first byte: exited, signalled, timed out, failed to start, out of
// processor time), the exit code or signal (second byte), then standard
// output and standard error separated by the first NUL byte.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "Config/GhcOutcome.h"
#include "Fuzz/FuzzCheck.h"

namespace {

Platform::SubprocessResult runFrom(std::string_view input) {
  using Platform::SubprocessStatus;
  constexpr Platform::SubprocessStatus kStatuses[] = {
      Platform::SubprocessStatus::Exited, Platform::SubprocessStatus::Signalled,
      Platform::SubprocessStatus::TimedOut, Platform::SubprocessStatus::FailedToStart,
      Platform::SubprocessStatus::OutOfProcessorTime};
  Platform::SubprocessResult run;
  if (input.size() < 2) return run;
  run.status = kStatuses[static_cast<unsigned char>(input[0]) % std::size(kStatuses)];
  run.exitCode = static_cast<unsigned char>(input[1]);
  run.signal = run.exitCode;
  input.remove_prefix(2);
  std::size_t split = input.find('\0');
  run.out = std::string(input.substr(0, split));
  if (split != std::string_view::npos) run.err = std::string(input.substr(split + 1));
  run.startError = run.err;
  return run;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Platform::SubprocessResult run =
      runFrom(std::string_view(reinterpret_cast<const char*>(data), size));
  Config::GhcOutcome outcome =
      Config::classifyGhcRun(run, std::chrono::seconds(20), "/tmp/quillfen-fuzz/UserConfig.hs");
  if (const auto* printed = std::get_if<Config::PrintedValue>(&outcome)) {
    Fuzz::require(run.out.find(printed->printable) != std::string::npos,
                  "a printed value comes from standard output");
  }
  if (const auto* error = std::get_if<Config::InterpreterError>(&outcome)) {
    bool compileErrors = error->kind == Config::InterpreterErrorKind::WontCompile;
    Fuzz::require(compileErrors != error->errors.empty(),
                  "compile errors, and only they, list messages");
    for (const Config::GhcError& e : error->errors) {
      Fuzz::require(!e.errMsg.empty(), "a compiler message has a text");
    }
  }
  return 0;
}

/*
 * Classifies what became of a GHC child from its status, standard output and standard error. A
 * child that never started or ran out of time is answered from the status alone. Otherwise the
 * signs are tried in a fixed order: a printed value or exception, load errors, the names of the
 * loaded modules, GHC's own complaints, errors in the evaluated expression, and last the exit
 * status. The order matters because one run can show several of these signs, and the first one
 * found decides the outcome.
 */
#include "Config/GhcOutcome.h"

#include <optional>

#include "Config/GhcInvocation.h"

namespace Config {

namespace {

// Leading whitespace is kept; a text of nothing but whitespace becomes empty.
std::string trimEnd(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && (text[end - 1] == '\n' || text[end - 1] == ' ' || text[end - 1] == '\r' ||
                     text[end - 1] == '\t')) {
    --end;
  }
  return std::string(text.substr(0, end));
}

bool startsWith(std::string_view text, std::string_view prefix) {
  // substr clamps its length, so a text shorter than the prefix simply compares unequal.
  return text.substr(0, prefix.size()) == prefix;
}

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// The lines are views into `text`, which must outlive them. A final newline adds no empty line:
// "a\n\nb\n" gives "a", "" and "b", and an empty text gives no lines.
std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// A quoted source line inside a message: "8 | config = ...".
bool isSourceExcerpt(std::string_view line) {
  // For "8 | config" the first non-digit is at 1 and the two characters there are " |". A line
  // that starts with another character gives 0, and one of digits alone gives npos; both are
  // refused.
  std::size_t digits = line.find_first_not_of("0123456789");
  return digits > 0 && digits != std::string_view::npos && line.substr(digits, 2) == " |";
}

// A message starts with its location at the start of a line:
// "file:3:1: error:", "<interactive>:0:40: error:", "<no location info>: error: ...".
bool isMessageStart(std::string_view line) {
  // Indented lines belong to the message above them. Quoted source is excluded because a string in
  // the file may itself contain ": error:", which would split a message in two.
  return !line.empty() && line[0] != ' ' && line[0] != '\t' && !isSourceExcerpt(line) &&
         (contains(line, ": error:") || contains(line, ": warning:"));
}

void fileMessage(Diagnostics& d, const std::string& message) {
  // Only the first line decides, so a warning is dropped even when its body mentions an error. The
  // empty test comes first because front() needs at least one line.
  if (message.empty() || !contains(splitLines(message).front(), ": error:")) return;
  if (startsWith(message, "<interactive>:")) {
    d.promptErrors.push_back({message});
  } else if (startsWith(message, "<command line>")) {
    d.commandErrors.push_back({message});
  } else {
    d.loadErrors.push_back({message});
  }
}

// The value or the exception text, whichever marker GHC printed first: the
// text after a marker may itself hold the other one (an exception message
// can say anything).
std::optional<GhcOutcome> printedResult(std::string_view out) {
  const std::size_t value = out.find(kValueMarker);
  const std::size_t exception = out.find(kExceptionMarker);
  if (value == std::string_view::npos && exception == std::string_view::npos) return std::nullopt;
  // npos is the largest value of its type, so a missing marker loses the comparison: a value at 40
  // with no exception marker is 40 < npos. The case of both missing has already returned.
  if (value < exception) {
    return PrintedValue{std::string(out.substr(value + std::string_view(kValueMarker).size()))};
  }
  return EvaluationFailure{
      std::string(out.substr(exception + std::string_view(kExceptionMarker).size()))};
}

// GHC's listing of the modules it loaded, one "Name   ( path, interpreted )"
// per line; nothing when no listing was printed.
struct LoadedModule {
  std::string name;
  std::string path;
};
std::optional<std::vector<LoadedModule>> loadedModules(std::string_view out) {
  std::size_t at = out.find(kModulesMarker);
  if (at == std::string_view::npos) return std::nullopt;
  std::string_view listing = out.substr(at + std::string_view(kModulesMarker).size());
  // Stops at the next marker of any kind, so text printed after the listing is not read as
  // modules. With no further marker, find gives npos and the whole rest is kept.
  listing = listing.substr(0, listing.find("<<quillfen:"));
  std::vector<LoadedModule> modules;
  for (std::string_view line : splitLines(listing)) {
    std::size_t open = line.find(" ( ");
    // Searching from the right keeps a path that contains ", " whole. In "Foo ( a, b.hs,
    // interpreted )" open is 3 and close is 13, so the path starts at 6 and has 7 characters: "a,
    // b.hs".
    std::size_t close = line.rfind(", ");
    if (line.empty() || open == std::string_view::npos) continue;
    LoadedModule module{std::string(line.substr(0, line.find(' '))), ""};
    if (close != std::string_view::npos && close > open) {
      module.path = std::string(line.substr(open + 3, close - open - 3));
    }
    modules.push_back(std::move(module));
  }
  return modules;
}

// Why a successful load that lacks the module UserConfig is refused.
std::optional<std::string> wrongModule(const std::vector<LoadedModule>& modules,
                                       const std::string& file) {
  for (const LoadedModule& m : modules) {
    if (m.name == kConfigModule) return std::nullopt;
  }
  // When a listed path equals `file` exactly, the message can name the module that file declares;
  // otherwise it falls back to listing all the loaded names.
  for (const LoadedModule& m : modules) {
    if (m.path == file) {
      return "the file declares the module " + m.name + "; a configuration must declare the module " +
             kConfigModule;
    }
  }
  std::string names;
  for (const LoadedModule& m : modules) names += (names.empty() ? "" : ", ") + m.name;
  return std::string("a configuration must declare the module ") + kConfigModule +
         "; GHC loaded: " + names;
}

// GHC's own complaints: a panic, its command line, its installation. They
// are told on lines of their own, never inside a message's indented body or
// its quoted source lines, which may hold any text of the file.
bool isCompilerComplaint(std::string_view line) {
  if (line.empty() || line[0] == ' ' || line[0] == '\t' || isSourceExcerpt(line)) return false;
  return startsWith(line, "<command line>") || startsWith(line, "ghc:") ||
         startsWith(line, "Missing file:") || contains(line, "panic!") ||
         contains(line, "package database");
}

bool isCompilerFailure(const Diagnostics& d, std::string_view err) {
  if (!d.commandErrors.empty()) return true;
  // The raw stream is scanned rather than the sorted messages, since a panic may carry no location
  // and so end up before or inside another message's text.
  for (std::string_view line : splitLines(err)) {
    if (isCompilerComplaint(line)) return true;
  }
  return false;
}

InterpreterError wontCompile(std::vector<GhcError> errors) {
  return {InterpreterErrorKind::WontCompile, "", std::move(errors)};
}

InterpreterError failureOfKind(InterpreterErrorKind kind, std::string text) {
  return {kind, std::move(text), {}};
}

// Gives "GHC exited with status 1 and printed no value" when standard error is blank, else the
// status followed by that stream's text.
std::string exitText(const Platform::SubprocessResult& run) {
  std::string text = run.status == Platform::SubprocessStatus::Signalled
                         ? "GHC was ended by signal " + std::to_string(run.signal)
                         : "GHC exited with status " + std::to_string(run.exitCode);
  std::string err = trimEnd(run.err);
  return err.empty() ? text + " and printed no value" : text + ": " + err;
}

std::string durationText(std::chrono::milliseconds span) {
  // 20000 ms reads "20 seconds"; 1500 ms stays "1500 milliseconds" rather than being rounded.
  if (span.count() % 1000 == 0) return std::to_string(span.count() / 1000) + " seconds";
  return std::to_string(span.count()) + " milliseconds";
}

GhcOutcome classifyFinishedRun(const Platform::SubprocessResult& run, const std::string& file) {
  // A printed marker outranks the exit status and anything on standard error, so warnings do not
  // spoil a value.
  if (auto printed = printedResult(run.out)) return *printed;

  Diagnostics d = readDiagnostics(run.err);
  // Comes before the module check: a file that failed to load may leave only its imports in the
  // listing, which would then be refused for the wrong module name.
  if (!d.loadErrors.empty()) return wontCompile(std::move(d.loadErrors));
  // A missing or empty listing says nothing about the module's name, so it is left to the later
  // tests.
  if (auto modules = loadedModules(run.out); modules && !modules->empty()) {
    if (auto refusal = wrongModule(*modules, file)) {
      return failureOfKind(InterpreterErrorKind::NotAllowed, *refusal);
    }
  }
  if (isCompilerFailure(d, run.err)) {
    return failureOfKind(InterpreterErrorKind::GhcException, trimEnd(run.err));
  }
  // The file loaded but the expression did not compile, for example because the module has no
  // `config` or gives it another type.
  if (!d.promptErrors.empty()) return wontCompile(std::move(d.promptErrors));
  return failureOfKind(InterpreterErrorKind::UnknownError, exitText(run));
}

}  // namespace

Diagnostics readDiagnostics(std::string_view err) {
  Diagnostics d;
  std::string current;
  bool inMessage = false;
  // A message runs from its start line to the next start line, so it is filed only when its
  // successor appears.
  for (std::string_view line : splitLines(err)) {
    if (isMessageStart(line)) {
      if (inMessage) fileMessage(d, trimEnd(current));
      current.clear();
      inMessage = true;
    }
    if (inMessage) {
      current.append(line);
      current += '\n';
    } else {
      d.unlocated.append(line);
      d.unlocated += '\n';
    }
  }
  // The last message has no successor to close it and would be lost without this call.
  if (inMessage) fileMessage(d, trimEnd(current));
  d.unlocated = trimEnd(d.unlocated);
  return d;
}

GhcOutcome classifyGhcRun(const Platform::SubprocessResult& run,
                          std::chrono::milliseconds timeLimit, const std::string& file) {
  switch (run.status) {
    case Platform::SubprocessStatus::FailedToStart:
      return failureOfKind(InterpreterErrorKind::GhcException,
                           "cannot start GHC: " + run.startError);
    case Platform::SubprocessStatus::TimedOut:
      return failureOfKind(
          InterpreterErrorKind::UnknownError,
          "GHC did not finish within " + durationText(timeLimit) +
              " and was stopped; the configuration may never finish evaluating");
    case Platform::SubprocessStatus::OutOfProcessorTime:
      return failureOfKind(InterpreterErrorKind::UnknownError,
                           "GHC used its " +
                               std::to_string(Platform::processorLimitFor(timeLimit).count()) +
                               " seconds of processor time");
    case Platform::SubprocessStatus::Signalled:
    // Both endings may leave useful output behind, so the streams are read before the status is
    // reported.
    case Platform::SubprocessStatus::Exited:
      break;
  }
  return classifyFinishedRun(run, file);
}

}  // namespace Config

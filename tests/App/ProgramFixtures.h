#pragma once

// Configurations and process look-ups for the tests that watch the program
// while GHC loads its configuration.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Platform/RunningProcesses.h"

namespace App {

// Polls until `found` gives a value; nothing when `limit` passed first.
template <class F>
auto pollFor(F found, std::chrono::milliseconds limit = std::chrono::seconds(30))
    -> decltype(found()) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (auto value = found()) return value;
    if (std::chrono::steady_clock::now() >= deadline) return {};
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// A configuration whose evaluation never ends, at full processor use; once
// GHC has loaded it and written what it writes before the evaluation, it
// creates `evaluating`.
inline std::string endlessConfig(const std::string& evaluating) {
  return "module UserConfig where\n"
         "import Config.UserConfig\n"
         "import System.IO.Unsafe (unsafePerformIO)\n"
         "config :: UserConfig\n"
         "config = unsafePerformIO (writeFile \"" + evaluating + "\" \"\") `seq`\n"
         "    defaultConfig { topN = length [(1 :: Int) ..] }\n";
}

// Like that one, but its evaluation ends once the file `go` exists, with a
// budget of 4321 tickets.
inline std::string configAwaiting(const std::string& evaluating, const std::string& go) {
  return "module UserConfig where\n"
         "import Config.UserConfig\n"
         "import Control.Exception (SomeException, evaluate, try)\n"
         "import System.IO.Unsafe (unsafePerformIO)\n"
         "awaitGo :: Int -> IO ()\n"
         "awaitGo n = do\n"
         "  found <- try (readFile \"" + go + "\" >>= evaluate . length)"
         " :: IO (Either SomeException Int)\n"
         "  case found of\n"
         "    Right _ -> return ()\n"
         "    Left _ -> evaluate (sum [1 .. n]) >> awaitGo n\n"
         "config :: UserConfig\n"
         "config = unsafePerformIO (writeFile \"" + evaluating + "\" \"\" >> awaitGo 100000 >>\n"
         "    return defaultConfig { budgetTickets = 4321 })\n";
}

// A running child of `parent` whose name starts with `name`.
inline std::optional<Platform::ProcessFacts> childOf(pid_t parent, const std::string& name) {
  for (const Platform::ProcessFacts& p : Platform::runningProcesses()) {
    if (p.parent == parent && p.name.rfind(name, 0) == 0) return p;
  }
  return std::nullopt;
}

inline std::vector<std::string> namesIn(const std::string& dir) {
  std::vector<std::string> names;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ignored)) {
    names.push_back(entry.path().filename());
  }
  return names;
}

}  // namespace App

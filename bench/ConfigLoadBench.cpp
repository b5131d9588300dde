// Loading a saved configuration through the real GHC child, against a
// trivial `ghc -e` with the child's command-line flags as the yardstick. The
// two alternate, so both see the same machine load; the median of the
// per-round ratios is the figure to compare. Argument 1 loads as the program
// does, with the compiled schema modules; 0 interprets their sources.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Config/ConfigIO.h"
#include "Config/GhcInterpret.h"
#include "Config/GhcInvocation.h"
#include "Config/SchemaObjects.h"
#include "Platform/Subprocess.h"
#include "Platform/TemporaryDirectory.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRounds = 7;

// The child's command line up to its first expression, GHC's run-time
// options left out, evaluating the unit value and loading nothing.
std::vector<std::string> trivialGhcCommand(const Config::GhcSettings& settings) {
  std::vector<std::string> child = Config::ghcArguments(settings, "UserConfig.hs", "/tmp");
  std::vector<std::string> command;
  bool inRuntimeOptions = false;
  for (const std::string& arg : child) {
    if (arg == "-e") break;
    if (arg == "+RTS") inRuntimeOptions = true;
    if (!inRuntimeOptions) command.push_back(arg);
    if (arg == "-RTS") inRuntimeOptions = false;
  }
  command.insert(command.end(), {"-e", "()"});
  return command;
}

// A run with a temporary directory of its own, as the loader gives GHC.
Platform::SubprocessResult runInScratch(const std::vector<std::string>& command,
                                        std::chrono::milliseconds timeLimit) {
  const Platform::TemporaryDirectory scratch("quillfen-bench-");
  return Platform::Subprocess(command, Config::ghcEnvironment(scratch.path())).run(timeLimit);
}

double secondsOf(Clock::duration span) { return std::chrono::duration<double>(span).count(); }

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// A configuration directory holding the saved defaults, removed afterwards.
class SavedConfig {
 public:
  SavedConfig() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qf-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
  }
  ~SavedConfig() {
    std::error_code ignored;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
  }
  Config::ConfigEnvironment environment(const Config::GhcSettings& settings) const {
    Config::ConfigEnvironment env = Config::realConfigEnvironment();
    const std::string dir = dir_ + "/quillfen-optimizer";
    env.configDirectory = [dir] { return Config::ConfigDirectory{dir, ""}; };
    env.interpret = [settings](const std::string& path) {
      return Config::interpretConfigFile(path, settings);
    };
    return env;
  }
  bool ready() const { return !dir_.empty(); }

 private:
  std::string dir_;
};

void BM_LoadConfigAgainstTrivialGhc(benchmark::State& state) {
  Config::GhcSettings settings = Config::defaultGhcSettings();
  if (state.range(0) == 0) settings.objectDirectory.clear();
  if (settings.executable.empty()) {
    state.SkipWithError("no GHC at build time");
    return;
  }
  SavedConfig saved;
  if (!saved.ready()) {
    state.SkipWithError("no temporary directory");
    return;
  }
  Config::ConfigEnvironment env = saved.environment(settings);
  if (Config::saveConfig(env, Log::nullLogger, Config::defaultConfig())) {
    state.SkipWithError("cannot save the configuration");
    return;
  }
  const std::vector<std::string> trivial = trivialGhcCommand(settings);

  std::vector<double> loads, yardsticks, ratios;
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
      const Clock::time_point start = Clock::now();
      Platform::SubprocessResult yardstick = runInScratch(trivial, settings.timeLimit);
      const Clock::time_point between = Clock::now();
      Config::ConfigResult loaded = Config::loadConfig(env, Log::nullLogger);
      const Clock::time_point end = Clock::now();
      if (yardstick.status != Platform::SubprocessStatus::Exited || yardstick.exitCode != 0) {
        state.SkipWithError(("the trivial GHC run failed: " + yardstick.err).c_str());
        return;
      }
      if (!loaded.ok()) {
        state.SkipWithError(loaded.error().c_str());
        return;
      }
      yardsticks.push_back(secondsOf(between - start));
      loads.push_back(secondsOf(end - between));
      ratios.push_back(loads.back() / yardsticks.back());
    }
  }
  state.counters["load_s"] = median(loads);
  state.counters["trivial_ghc_s"] = median(yardsticks);
  state.counters["ratio"] = median(ratios);
}
BENCHMARK(BM_LoadConfigAgainstTrivialGhc)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The program's own share of a load with the compiled modules: the check
// that they still match, which reads and hashes every file they consist of.
void BM_SchemaObjectsCheck(benchmark::State& state) {
  const Config::GhcSettings settings = Config::defaultGhcSettings();
  bool matched = false;
  for (auto _ : state) {
    matched = !Config::withMatchingSchemaObjects(settings).objectDirectory.empty();
    benchmark::DoNotOptimize(matched);
  }
  state.counters["matched"] = matched;
}
BENCHMARK(BM_SchemaObjectsCheck)->Unit(benchmark::kMicrosecond);

}  // namespace

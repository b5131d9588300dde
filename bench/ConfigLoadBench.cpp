// Loading a saved configuration through the real GHC child, against three
// yardsticks: the child's exact command line (run-time options included)
// with only the configuration and the evaluated expression made trivial; the
// earlier yardstick, a `ghc -e ()` with the session's flags but neither the
// run-time options nor the schema's flags; and a bare `ghc -e 'print 1'`.
// All alternate, so they see the same machine load; the median of the
// per-round ratios is the figure to compare. Argument 1 loads as the program
// does, with the schema package; 0 interprets the schema's sources. Then the
// load of a large value against the load of the saved defaults.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Config/ConfigIO.h"
#include "Config/GhcInterpret.h"
#include "Config/GhcInvocation.h"
#include "Config/PrettyConfig.h"
#include "Config/SchemaPackage.h"
#include "Platform/RealDiskInterface.h"
#include "Platform/Subprocess.h"
#include "Platform/TemporaryDirectory.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRounds = 7;

// A command line for a run in the directory it is given.
using Command = std::function<std::vector<std::string>(const std::string& runDirectory)>;

// The child's own command line for `trivialModule`, its expression `()`.
Command exactTrivialCommand(const Config::GhcSettings& settings, const std::string& trivialModule) {
  return [settings, trivialModule](const std::string& runDirectory) {
    std::vector<std::string> command = Config::ghcArguments(
        Config::withServingSchema(settings).value_or(settings), trivialModule, runDirectory);
    std::replace(command.begin(), command.end(), Config::ghcEvaluationExpression(),
                 std::string("()"));
    return command;
  };
}

// The yardstick of earlier figures: the session's flags with the sources'
// search path, no run-time options, evaluating the unit value.
Command earlierTrivialCommand(const Config::GhcSettings& settings) {
  return [settings](const std::string& runDirectory) {
    std::vector<std::string> command = {settings.executable, "-hiedir", runDirectory};
    for (std::string& option : Config::ghcSessionOptions(settings)) command.push_back(option);
    command.insert(command.end(), {"-i" + settings.searchPath, "-e", "()"});
    return command;
  };
}

Command bareCommand(const Config::GhcSettings& settings) {
  return [settings](const std::string&) {
    return std::vector<std::string>{settings.executable, "-e", "print 1"};
  };
}

// A run in a directory of its own, as the loader runs GHC; its time.
std::optional<double> timedRun(const Command& command, std::chrono::milliseconds timeLimit,
                               std::string& failure) {
  const Clock::time_point start = Clock::now();
  const Platform::TemporaryDirectory run("quillfen-bench-");
  Platform::SubprocessResult result =
      Platform::Subprocess(command(run.path()), Config::ghcEnvironment(run.path()), run.path())
          .run(timeLimit);
  if (result.status != Platform::SubprocessStatus::Exited || result.exitCode != 0) {
    failure = "a trivial GHC run failed: " + result.startError + result.err;
    return std::nullopt;
  }
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// A load as the program makes it; its time, or nothing when it failed.
std::optional<double> timedLoad(Config::ConfigEnvironment& env, std::string& failure) {
  const Clock::time_point start = Clock::now();
  Config::ConfigResult loaded = Config::loadConfig(env, Log::nullLogger);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (!loaded.ok()) {
    failure = loaded.error();
    return std::nullopt;
  }
  return seconds;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// A configuration directory holding the saved defaults, and a trivial
// module beside it, removed afterwards.
class SavedConfig {
 public:
  SavedConfig() : dir_("quillfen-bench-") {}
  Config::ConfigEnvironment environment(const Config::GhcSettings& settings) const {
    Config::ConfigEnvironment env = Config::realConfigEnvironment();
    const std::string dir = configDirectory();
    env.configDirectory = [dir] { return Config::ConfigDirectory{dir, ""}; };
    env.interpret = [settings](const std::string& path) {
      return Config::interpretConfigFile(path, settings);
    };
    return env;
  }
  // A module UserConfig that holds nothing; empty when it cannot be written.
  std::string trivialModule() const {
    const std::string path = dir_.path() + "/Trivial.hs";
    Platform::RealDiskInterface disk;
    return disk.writeFile(path, "module UserConfig where\n") ? "" : path;
  }
  // The main file holding `text`; false when it cannot be written.
  bool holds(const std::string& text) const {
    const std::string dir = configDirectory();
    Platform::RealDiskInterface disk;
    return dir_.made() && !disk.makeDirectories(dir) && !disk.writeFile(dir + "/UserConfig.hs", text);
  }
  bool ready() const { return dir_.made(); }

 private:
  std::string configDirectory() const { return dir_.path() + "/quillfen-optimizer"; }

  Platform::TemporaryDirectory dir_;
};

void BM_LoadConfigAgainstTrivialGhc(benchmark::State& state) {
  Config::GhcSettings settings = Config::defaultGhcSettings();
  if (state.range(0) == 0) settings.packageDirectory.clear();
  if (settings.executable.empty()) {
    state.SkipWithError("no GHC at build time");
    return;
  }
  SavedConfig saved;
  const std::string trivialModule = saved.ready() ? saved.trivialModule() : "";
  if (trivialModule.empty()) {
    state.SkipWithError("no temporary directory");
    return;
  }
  Config::ConfigEnvironment env = saved.environment(settings);
  if (Config::saveConfig(env, Log::nullLogger, Config::defaultConfig())) {
    state.SkipWithError("cannot save the configuration");
    return;
  }
  const std::vector<std::pair<std::string, Command>> yardsticks = {
      {"exact", exactTrivialCommand(settings, trivialModule)},
      {"earlier", earlierTrivialCommand(settings)},
      {"bare", bareCommand(settings)}};

  std::vector<double> loads;
  std::vector<std::vector<double>> times(yardsticks.size()), ratios(yardsticks.size());
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
      std::vector<double> roundTimes;
      for (const auto& [name, command] : yardsticks) {
        std::string failure;
        std::optional<double> seconds = timedRun(command, settings.timeLimit, failure);
        if (!seconds) {
          state.SkipWithError((name + ": " + failure).c_str());
          return;
        }
        roundTimes.push_back(*seconds);
      }
      std::string failure;
      std::optional<double> load = timedLoad(env, failure);
      if (!load) {
        state.SkipWithError(failure.c_str());
        return;
      }
      loads.push_back(*load);
      for (std::size_t i = 0; i < yardsticks.size(); ++i) {
        times[i].push_back(roundTimes[i]);
        ratios[i].push_back(loads.back() / roundTimes[i]);
      }
    }
  }
  state.counters["load_s"] = median(loads);
  for (std::size_t i = 0; i < yardsticks.size(); ++i) {
    state.counters[yardsticks[i].first + "_s"] = median(times[i]);
    state.counters["ratio_" + yardsticks[i].first] = median(ratios[i]);
  }
}
BENCHMARK(BM_LoadConfigAgainstTrivialGhc)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

// The saved defaults with one valuation computed as 10^800000, whose
// printed value is 800 KB; empty when the defaults' text has changed.
std::string largeValueFile() {
  std::string text = Config::prettyConfig(Config::defaultConfig());
  const std::string valuation = "rcBRBValue = 80 % 1";
  const std::size_t at = text.find(valuation);
  if (at == std::string::npos) return "";
  return text.replace(at, valuation.size(), "rcBRBValue = 10 ^ (800000 :: Int)");
}

// The load of an 800 KB value against the load of the saved defaults, both
// with the schema package, alternating; the median of the per-round ratios
// is the figure to compare (target: at most 1.5).
void BM_LoadLargeValueAgainstDefaults(benchmark::State& state) {
  const Config::GhcSettings settings = Config::defaultGhcSettings();
  if (settings.executable.empty()) {
    state.SkipWithError("no GHC at build time");
    return;
  }
  const std::string largeText = largeValueFile();
  if (largeText.empty()) {
    state.SkipWithError("the saved defaults no longer hold the valuation to enlarge");
    return;
  }
  const SavedConfig defaults, large;
  if (!defaults.holds(Config::prettyConfig(Config::defaultConfig())) || !large.holds(largeText)) {
    state.SkipWithError("cannot write the configurations");
    return;
  }
  Config::ConfigEnvironment defaultsEnv = defaults.environment(settings);
  Config::ConfigEnvironment largeEnv = large.environment(settings);
  std::vector<double> defaultTimes, largeTimes, ratios;
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
      std::string failure;
      const std::optional<double> plain = timedLoad(defaultsEnv, failure);
      const std::optional<double> heavy = plain ? timedLoad(largeEnv, failure) : std::nullopt;
      if (!heavy) {
        state.SkipWithError(failure.c_str());
        return;
      }
      defaultTimes.push_back(*plain);
      largeTimes.push_back(*heavy);
      ratios.push_back(*heavy / *plain);
    }
  }
  state.counters["default_s"] = median(defaultTimes);
  state.counters["large_s"] = median(largeTimes);
  state.counters["ratio"] = median(ratios);
}
BENCHMARK(BM_LoadLargeValueAgainstDefaults)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The program's own share of a load with the schema package: the check that
// it still matches, which reads and hashes every file it consists of.
void BM_SchemaPackageCheck(benchmark::State& state) {
  const Config::GhcSettings settings = Config::defaultGhcSettings();
  bool matched = false;
  for (auto _ : state) {
    const std::optional<Config::GhcSettings> schema = Config::withServingSchema(settings);
    matched = schema && !schema->packageDirectory.empty();
    benchmark::DoNotOptimize(matched);
  }
  state.counters["matched"] = matched;
}
BENCHMARK(BM_SchemaPackageCheck)->Unit(benchmark::kMicrosecond);

}  // namespace

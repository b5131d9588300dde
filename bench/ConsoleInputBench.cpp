// The console's input, read by the real console in a process of its own
// (quillfen-console-reader) on a pseudo terminal: its processor time and peak
// memory for pastes of 1, 16 and 32 MiB, of plain bytes and of UTF-8
// continuation bytes, against a plain read of the same bytes in the same run;
// the longest wait for a key typed while the input never pauses; and the
// processor time per key of a flood of keys that change nothing against one
// of keys that change the screen, in the same run.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr std::string_view kPasteStart = "\x1b[200~";
constexpr std::string_view kPasteEnd = "\x1b[201~";
constexpr std::string_view kEnd = "\x11";  // Ctrl+q ends the reader
constexpr std::size_t kMiB = 1 << 20;

// What the writer sends next; empty once everything is sent. A piece "k" is a
// key whose wait is measured.
using Feed = std::function<std::string_view()>;

struct Reading {
  double cpuSeconds = 0;
  double peakMB = 0;
  double longestKeyWaitMs = 0;
  std::string failure;  // empty when the reader ran to its end
};

double seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; }

// The reader to run: the one built beside the benchmark, unless
// QF_CONSOLE_READER names another (one built from other sources, to compare).
const char* readerPath() {
  const char* chosen = std::getenv("QF_CONSOLE_READER");
  return chosen != nullptr && *chosen != '\0' ? chosen : QF_CONSOLE_READER;
}

// What the reader reports on its descriptor 3 (see ConsoleReader.cpp).
struct Reports {
  bool ready = false;
  long peakKb = -1;
  std::deque<Clock::time_point> keysSent;  // keys not yet reported back
  double longestKeyWaitMs = 0;

  // False once the reader has closed its end.
  bool take(int fd) {
    char got[256];
    ssize_t n = ::read(fd, got, sizeof got);
    for (ssize_t i = 0; i < n; ++i) {
      if (got[i] == 'R') ready = true;
      if (got[i] == 'P') peakKb = 0;
      if (got[i] >= '0' && got[i] <= '9') peakKb = peakKb * 10 + (got[i] - '0');
      if (got[i] == 'k' && !keysSent.empty()) {
        double waited =
            std::chrono::duration<double, std::milli>(Clock::now() - keysSent.front()).count();
        longestKeyWaitMs = std::max(longestKeyWaitMs, waited);
        keysSent.pop_front();
      }
    }
    return n > 0;
  }
};

// Runs the reader in `mode` on a fresh pseudo terminal of 120x40 and writes
// `feed` into it once the reader is ready, reading the reader's screen output
// all the while.
Reading readThrough(const char* mode, const Feed& feed) {
  Reading reading;
  int reportPipe[2];
  if (::pipe(reportPipe) != 0) return Reading{0, 0, 0, "no pipe"};
  winsize size{40, 120, 0, 0};
  int master = -1;
  pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) return Reading{0, 0, 0, "no pseudo terminal"};
  if (pid == 0) {
    ::dup2(reportPipe[1], 3);
    ::setenv("TERM", "xterm-256color", 1);
    ::execl(readerPath(), readerPath(), mode, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(reportPipe[1]);
  ::fcntl(master, F_SETFL, O_NONBLOCK);  // a reader that has ended shows in the poll
  const int reportRead = reportPipe[0];
  const Clock::time_point giveUp = Clock::now() + 300s;
  bool fed = false;
  std::string_view piece;
  Reports reports;
  for (;;) {
    if (reports.ready && !fed && piece.empty()) {
      piece = feed();
      fed = piece.empty();
    }
    pollfd watched[2] = {{master, static_cast<short>(POLLIN | (piece.empty() ? 0 : POLLOUT)), 0},
                         {reportRead, POLLIN, 0}};
    if (::poll(watched, 2, 1000) < 0) continue;
    if (watched[0].revents & POLLIN) {
      char chunk[65536];
      ssize_t got = ::read(master, chunk, sizeof chunk);
      if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) break;  // the reader ended
    } else if (watched[0].revents & (POLLHUP | POLLERR)) {
      break;
    }
    if (watched[1].revents & POLLIN) reports.take(reportRead);
    if (!piece.empty() && (watched[0].revents & POLLOUT)) {
      ssize_t written = ::write(master, piece.data(), std::min<std::size_t>(piece.size(), 65536));
      if (written > 0) {
        if (piece == "k") reports.keysSent.push_back(Clock::now());
        piece.remove_prefix(static_cast<std::size_t>(written));
      }
    }
    if (Clock::now() > giveUp) {
      ::kill(pid, SIGKILL);
      reading.failure = "the reader did not finish";
      break;
    }
  }
  while (reports.take(reportRead)) {
  }
  ::close(reportRead);
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  ::close(master);
  if (reading.failure.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
    reading.failure = "the reader failed";
  }
  if (reading.failure.empty() && reports.peakKb < 0) reading.failure = "the reader gave no peak";
  reading.longestKeyWaitMs = reports.longestKeyWaitMs;
  reading.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  reading.peakMB = static_cast<double>(reports.peakKb) / 1024.0;
  return reading;
}

// The whole of `bytes` in slices, then nothing.
Feed sliced(const std::string& bytes) {
  return [&bytes, at = std::size_t{0}]() mutable {
    std::string_view rest = std::string_view(bytes).substr(std::min(at, bytes.size()));
    std::string_view slice = rest.substr(0, 65536);
    at += slice.size();
    return slice;
  };
}

std::string pasteOf(std::size_t bytes, char filler) {
  std::string whole(kPasteStart);
  whole.append(bytes, filler);
  whole += kPasteEnd;
  whole += kEnd;
  return whole;
}

// One paste read by the console and by a plain read; the console's processor
// time as a multiple of the plain read's, and both peaks.
void BM_ConsolePaste(benchmark::State& state, std::size_t mebibytes, char filler) {
  const std::string paste = pasteOf(mebibytes * kMiB, filler);
  Reading console;
  Reading plain;
  for (auto _ : state) {
    console = readThrough("console", sliced(paste));
    plain = readThrough("plain", sliced(paste));
  }
  if (!console.failure.empty() || !plain.failure.empty()) {
    state.SkipWithError((console.failure + plain.failure).c_str());
    return;
  }
  state.counters["cpu_s"] = console.cpuSeconds;
  state.counters["cpu_ms_per_MiB"] = console.cpuSeconds * 1000 / static_cast<double>(mebibytes);
  state.counters["plain_cpu_s"] = plain.cpuSeconds;
  state.counters["x_plain"] = plain.cpuSeconds > 0 ? console.cpuSeconds / plain.cpuSeconds : 0;
  state.counters["peak_MB"] = console.peakMB;
  state.counters["plain_peak_MB"] = plain.peakMB;
}

// Input that never pauses for two seconds: `piece` again and again, with a
// key after every eighth. The longest any key waited to be handled.
void BM_ConsoleFlood(benchmark::State& state, std::string piece) {
  Reading console;
  for (auto _ : state) {
    const Clock::time_point stop = Clock::now() + 2s;
    console = readThrough("console", [&, sent = 0]() mutable -> std::string_view {
      if (Clock::now() >= stop) {
        if (sent < 0) return {};
        sent = -1;
        return kEnd;
      }
      return ++sent % 9 == 0 ? std::string_view("k") : std::string_view(piece);
    });
  }
  if (!console.failure.empty()) {
    state.SkipWithError(console.failure.c_str());
    return;
  }
  state.counters["longest_key_wait_ms"] = console.longestKeyWaitMs;
  state.counters["cpu_s"] = console.cpuSeconds;
  state.counters["peak_MB"] = console.peakMB;
}

// `bytes` of the key `key` as fast as the reader takes them, with a k typed
// after every 256 KiB, then the end.
Feed floodOf(char key, std::size_t bytes) {
  constexpr std::size_t kKeyEvery = 256 * 1024;
  return [left = bytes, sinceKey = std::size_t{0}, slice = std::string(65536, key),
          ended = false]() mutable -> std::string_view {
    if (sinceKey >= kKeyEvery) {
      sinceKey = 0;
      return "k";
    }
    if (left == 0) {
      if (ended) return {};
      ended = true;
      return kEnd;
    }
    std::size_t n = std::min(left, slice.size());
    left -= n;
    sinceKey += n;
    return std::string_view(slice).substr(0, n);
  };
}

// A flood of x, which the reader's app leaves unchanged, against a flood of a,
// which it shows, of the same size: processor time per key, their ratio, and
// the longest wait for a key typed during each.
void BM_ConsoleKeyFlood(benchmark::State& state, std::size_t mebibytes) {
  const std::size_t bytes = mebibytes * kMiB;
  Reading unchanged;
  Reading moving;
  for (auto _ : state) {
    unchanged = readThrough("console", floodOf('x', bytes));
    moving = readThrough("console", floodOf('a', bytes));
  }
  if (!unchanged.failure.empty() || !moving.failure.empty()) {
    state.SkipWithError((unchanged.failure + moving.failure).c_str());
    return;
  }
  auto perKeyUs = [bytes](const Reading& r) {
    return r.cpuSeconds * 1e6 / static_cast<double>(bytes);
  };
  state.counters["unchanged_us_per_key"] = perKeyUs(unchanged);
  state.counters["moving_us_per_key"] = perKeyUs(moving);
  state.counters["x_moving"] = moving.cpuSeconds > 0 ? unchanged.cpuSeconds / moving.cpuSeconds : 0;
  state.counters["unchanged_key_wait_ms"] = unchanged.longestKeyWaitMs;
  state.counters["moving_key_wait_ms"] = moving.longestKeyWaitMs;
}

const bool kRegistered = [] {
  for (std::size_t mebibytes : {1, 16, 32}) {
    for (auto [name, filler] : {std::pair{"plain", 'a'}, std::pair{"continuation", '\x80'}}) {
      std::string title = "BM_ConsolePaste/" + std::string(name) + "/" +
                          std::to_string(mebibytes) + "MiB";
      benchmark::RegisterBenchmark(title.c_str(), [mebibytes, filler = filler](benchmark::State& s) {
        BM_ConsolePaste(s, mebibytes, filler);
      })->Iterations(1)->Unit(benchmark::kMillisecond);
    }
  }
  const std::string pasted = std::string(kPasteStart) + std::string(65536, 'a') + std::string(kPasteEnd);
  benchmark::RegisterBenchmark("BM_ConsoleFlood/pastes", [pasted](benchmark::State& s) {
    BM_ConsoleFlood(s, pasted);
  })->Iterations(1)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_ConsoleFlood/keys", [](benchmark::State& s) {
    BM_ConsoleFlood(s, std::string(4096, 'a'));
  })->Iterations(1)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_ConsoleFlood/unchanged_keys", [](benchmark::State& s) {
    BM_ConsoleFlood(s, std::string(4096, 'x'));
  })->Iterations(1)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_ConsoleKeyFlood/4MiB", [](benchmark::State& s) {
    BM_ConsoleKeyFlood(s, 4);
  })->Iterations(1)->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace

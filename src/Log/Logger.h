#pragma once

// Loggers: plain callables from a message to an action, combined by
// wrapping one in another. Filters, withComponent and nullLogger serve the
// immediate loggers and the collecting pureLogger alike.

#include <deque>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "Log/LogMsg.h"

namespace Log {

template <class Msg>
using LoggerOf = std::function<void(const Msg&)>;
using Logger = LoggerOf<LogMsg>;
// A logger of (severity, audience, text) triples, as withComponent gives.
using ComponentLogger = std::function<void(Severity, Audience, std::string)>;

// Passes on records at or above the minimum severity.
Logger filterBySeverity(Severity minimum, Logger next);
// Passes on records for the given audience.
Logger filterByAudience(Audience audience, Logger next);
// Both tests; the severity is tested first.
Logger filterBySeverityAndAudience(Severity minimum, Audience audience, Logger next);
// Stamps the component on every triple and passes the record on; filters nothing.
ComponentLogger withComponent(Component component, Logger next);

// Does nothing, for a message of any type.
struct NullLogger {
  template <class... Message>
  void operator()(const Message&...) const {}
};
inline constexpr NullLogger nullLogger{};

// Puts each record in front of the caller's list (newest first). The list
// must outlive the logger.
Logger ioRefLogger(std::deque<LogMsg>& cell);

// The record sequence of one collecting run, oldest first.
class PureLog {
 public:
  void append(const LogMsg& msg) { records_.push_back(msg); }
  const std::vector<LogMsg>& records() const { return records_; }
  std::vector<LogMsg> take() && { return std::move(records_); }

 private:
  std::vector<LogMsg> records_;
};

// Appends each record to the given run's sequence.
Logger pureLogger(PureLog& log);

// Runs a collecting computation, a callable taking the run's pureLogger;
// gives its result (std::monostate for none) and the records it logged, in
// logging order. Every run starts with an empty sequence.
template <class Computation>
auto runPureLog(Computation&& computation) {
  using Result = std::invoke_result_t<Computation, const Logger&>;
  PureLog log;
  const Logger logger = pureLogger(log);
  if constexpr (std::is_void_v<Result>) {
    std::invoke(std::forward<Computation>(computation), logger);
    return std::pair<std::monostate, std::vector<LogMsg>>{{}, std::move(log).take()};
  } else {
    Result result = std::invoke(std::forward<Computation>(computation), logger);
    return std::pair<Result, std::vector<LogMsg>>{std::move(result), std::move(log).take()};
  }
}

}  // namespace Log

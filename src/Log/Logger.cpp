/*
 * Builds loggers as closures that test or complete a record and hand it to the next one, down to a
 * logger that stores it. A wrapper owns the logger it wraps, but the storing ones hold just a
 * reference to their target.
 */
#include "Log/Logger.h"

namespace Log {

Logger filterBySeverity(Severity minimum, Logger next) {
  return [minimum, next = std::move(next)](const LogMsg& msg) {
    if (msg.lmSeverity >= minimum) next(msg);
  };
}

Logger filterByAudience(Audience audience, Logger next) {
  return [audience, next = std::move(next)](const LogMsg& msg) {
    if (msg.lmAudience == audience) next(msg);
  };
}

Logger filterBySeverityAndAudience(Severity minimum, Audience audience, Logger next) {
  return [minimum, audience, next = std::move(next)](const LogMsg& msg) {
    if (msg.lmSeverity >= minimum && msg.lmAudience == audience) next(msg);
  };
}

ComponentLogger withComponent(Component component, Logger next) {
  return [component, next = std::move(next)](Severity severity, Audience audience,
                                             std::string text) {
    // The record is a temporary, so a logger that keeps it has to copy it.
    next(LogMsg{severity, audience, component, std::move(text)});
  };
}

Logger ioRefLogger(std::deque<LogMsg>& cell) {
  return [&cell](const LogMsg& msg) { cell.push_front(msg); };
}

Logger pureLogger(PureLog& log) {
  // The log must outlive this logger; runPureLog keeps both in one scope.
  return [&log](const LogMsg& msg) { log.append(msg); };
}

}  // namespace Log

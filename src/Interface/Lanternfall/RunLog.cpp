/*
 * Builds the log entries of an engine run and the count text that the status line shares with the
 * user's entry. The time in the enumeration entry goes from whole picoseconds through double
 * arithmetic back to a whole number of milliseconds. The helpers keep that way finite and round
 * its ties to even.
 */
#include "Interface/Lanternfall/RunLog.h"

#include <cfloat>
#include <cmath>
#include <utility>

#include "Interface/Lanternfall/NumberFormat.h"

namespace Interface::Lanternfall {

namespace {

// The nearest double; beyond the double range the largest double of the sign.
double toDouble(const mpz_class& value) {
  if (value.fits_slong_p()) return static_cast<double>(value.get_si());
  // More than DBL_MAX_EXP bits means a magnitude beyond the largest double. mpz_sizeinbase ignores
  // the sign, so the clamp picks it separately.
  if (mpz_sizeinbase(value.get_mpz_t(), 2) > DBL_MAX_EXP) return value < 0 ? -DBL_MAX : DBL_MAX;
  return value.get_d();
}

double roundDoubleHalfEven(double value) {
  double floor = std::floor(value);
  const double fraction = value - floor;
  // fmod keeps the sign of floor, so the oddness test compares with 0 and not with 1: -2.5 has
  // floor -3, fmod gives -1, and the result is -2.
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0)) floor += 1.0;
  return floor;
}

Log::LogMsg entry(Log::Severity severity, Log::Audience audience, Log::Component component,
                  std::string message) {
  return Log::LogMsg{severity, audience, component, std::move(message)};
}

}  // namespace

mpz_class processorMilliseconds(const mpz_class& t0, const mpz_class& t1) {
  const double picoseconds = toDouble(t1 - t0);
  // The division has to come first: a difference clamped to DBL_MAX would overflow to infinity if
  // multiplied by 1000 first, and an mpz_class cannot hold infinity. For example, 1700000000
  // picoseconds become about 1.7 and round to 2.
  const double milliseconds = picoseconds / 1.0e12 * 1000.0;
  return mpz_class(roundDoubleHalfEven(milliseconds));
}

Log::LogMsg enumerateEntry(std::int64_t pathCount, const Engine::EnumerateStats& stats,
                           const mpz_class& t0, const mpz_class& t1) {
  return entry(Log::Severity::Debug, Log::Audience::Developer, Log::Component::Engine,
               "enumerate: " + decimalText(pathCount) + " paths  pruned=" +
                   decimalText(stats.esPruned) + "  explored=" + decimalText(stats.esExplored) +
                   "  cpu=" + decimalText(processorMilliseconds(t0, t1)) + "ms");
}

Log::LogMsg clusterEntry(const Engine::ClusteredResult& result) {
  return entry(Log::Severity::Debug, Log::Audience::Developer, Log::Component::Engine,
               "cluster: " + decimalText(Engine::totalPaths(result)) +
                   " paths  groups=" + decimalText(Engine::spineGroupCount(result)));
}

Log::LogMsg interfaceEntry(const Engine::ClusteredResult& result) {
  return entry(Log::Severity::Info, Log::Audience::User, Log::Component::Interface,
               resultSummary(result));
}

// The one place that words these counts, so the log entry and the status line cannot drift apart.
std::string resultSummary(const Engine::ClusteredResult& result) {
  return decimalText(Engine::totalPaths(result)) + " paths in " +
         decimalText(Engine::spineGroupCount(result)) + " spine groups";
}

}  // namespace Interface::Lanternfall

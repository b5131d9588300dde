/*
 * Checks the log entries written about an engine run: their severity, audience, component and
 * exact message text. The processor time in the enumerate entry comes from two clock readings in
 * picoseconds, which processorMilliseconds turns into whole milliseconds, so its rounding is
 * tested first and by itself. The cluster and interface entries are both built from one clustered
 * result and must agree on its totals.
 */
#include "Interface/Lanternfall/RunLog.h"

#include <gtest/gtest.h>

#include <string>

#include "Interface/Lanternfall/ResultSamples.h"

namespace Interface::Lanternfall {
namespace {

using testing::group;
using testing::result;

// The picoseconds are the difference between two readings; one millisecond is 1'000'000'000 of
// them.
struct MillisecondsCase {
  long picoseconds;
  std::string milliseconds;
};

// Exact halves go to the even neighbour: 0.5 gives 0, 1.5 gives 2 and 2.5 gives 2, while 2.6 gives
// 3.
TEST(ProcessorMilliseconds, DoublePrecisionRoundedWithTiesToEven) {
  const MillisecondsCase cases[] = {
      {0, "0"},
      {400'000'000, "0"},
      {500'000'000, "0"},
      {1'500'000'000, "2"},
      {2'500'000'000, "2"},
      {2'600'000'000, "3"},
      {3'500'000'000, "4"},
      {999'999'999'999, "1000"},
      {1'234'567'000'000'000, "1234567"},
  };
  for (const MillisecondsCase& c : cases) {
    // Too large for a 64-bit integer, so it is built from a string; the readings have to be
    // subtracted as big integers before any conversion to double.
    const mpz_class t0 = mpz_class("987654321000000000000");  // only the difference counts
    EXPECT_EQ(processorMilliseconds(t0, t0 + c.picoseconds).get_str(), c.milliseconds)
        << c.picoseconds;
  }
}

// 2 to the power 1100 is still about 2 to the power 1070 after division by 10^9, above the largest
// double, so a plain conversion would overflow. Only the sign of the outcome is checked.
TEST(ProcessorMilliseconds, StaysFiniteForDifferencesBeyondTheDoubleRange) {
  mpz_class huge;
  mpz_ui_pow_ui(huge.get_mpz_t(), 2, 1100);
  EXPECT_GT(processorMilliseconds(0, huge), 0);
  EXPECT_LT(processorMilliseconds(huge, 0), 0);
}

TEST(EnumerateEntry, CountsStatsAndProcessorTimeForDevelopers) {
  // The readings differ by 2'600'000'000, which is 2.6 ms and appears as 3ms. The pruned count is
  // the largest 32-bit value and must print as unsigned.
  const Log::LogMsg entry =
      enumerateEntry(12, Engine::EnumerateStats{4294967295u, 7}, 100, 2'600'000'100);
  EXPECT_EQ(entry.lmSeverity, Log::Severity::Debug);
  EXPECT_EQ(entry.lmAudience, Log::Audience::Developer);
  EXPECT_EQ(entry.lmComponent, Log::Component::Engine);
  EXPECT_EQ(entry.lmMessage, "enumerate: 12 paths  pruned=4294967295  explored=7  cpu=3ms");
}

TEST(ClusterAndInterfaceEntries, ReportPathsAndGroupsOfTheResult) {
  // The path total is the sum over the groups, 5 + 1 + 3 = 9.
  const Engine::ClusteredResult three = result({group(1, 5), group(2, 1), group(4, 3)});
  const Log::LogMsg cluster = clusterEntry(three);
  EXPECT_EQ(cluster.lmSeverity, Log::Severity::Debug);
  EXPECT_EQ(cluster.lmAudience, Log::Audience::Developer);
  EXPECT_EQ(cluster.lmComponent, Log::Component::Engine);
  EXPECT_EQ(cluster.lmMessage, "cluster: 9 paths  groups=3");

  const Log::LogMsg user = interfaceEntry(three);
  EXPECT_EQ(user.lmSeverity, Log::Severity::Info);
  EXPECT_EQ(user.lmAudience, Log::Audience::User);
  EXPECT_EQ(user.lmComponent, Log::Component::Interface);
  EXPECT_EQ(user.lmMessage, "9 paths in 3 spine groups");
}

TEST(ClusterAndInterfaceEntries, AResultWithoutGroupsGivesZeros) {
  const Engine::ClusteredResult none = result({});
  EXPECT_EQ(clusterEntry(none).lmMessage, "cluster: 0 paths  groups=0");
  EXPECT_EQ(interfaceEntry(none).lmMessage, "0 paths in 0 spine groups");
}

}  // namespace
}  // namespace Interface::Lanternfall

#pragma once

// The three developer-log entries of an engine run: the enumeration's counts
// and processor time, the clustered result's counts for developers, and the
// same counts for the user.

#include <gmpxx.h>

#include <cstdint>
#include <string>

#include "Engine/Cluster.h"
#include "Engine/Enumerate.h"
#include "Log/LogMsg.h"

namespace Interface::Lanternfall {

// Milliseconds between two readings in picoseconds, worked out in double
// precision as (t1 - t0) / 1e12 * 1000 and rounded to the nearest integer,
// ties to the even one. A difference beyond the range of a double counts as
// the largest double of its sign.
mpz_class processorMilliseconds(const mpz_class& t0, const mpz_class& t1);

// "enumerate: N paths  pruned=P  explored=E  cpu=Tms"; Debug, Developer, Engine.
Log::LogMsg enumerateEntry(std::int64_t pathCount, const Engine::EnumerateStats& stats,
                           const mpz_class& t0, const mpz_class& t1);

// "cluster: K paths  groups=G"; Debug, Developer, Engine.
Log::LogMsg clusterEntry(const Engine::ClusteredResult& result);

// "K paths in G spine groups"; Info, User, Interface.
Log::LogMsg interfaceEntry(const Engine::ClusteredResult& result);

// The counts of a result as the interface entry and the status line write them:
// "K paths in G spine groups".
std::string resultSummary(const Engine::ClusteredResult& result);

}  // namespace Interface::Lanternfall

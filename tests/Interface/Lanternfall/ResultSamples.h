#pragma once

// Hand-made engine results for the result-list and row-text tests.

#include <cstdint>
#include <vector>

#include "Core/Rational.h"
#include "Engine/Cluster.h"
#include "Engine/Score.h"

namespace Interface::Lanternfall::testing {

inline Engine::ScoredPath scored(const Core::Rational& score, std::uint32_t spent,
                                 std::uint32_t claimed = 0) {
  return Engine::ScoredPath{Engine::Path{Core::NodeMask{claimed}, Core::Budget{spent}},
                            Core::Score{score}, Core::Efficiency{score}};
}

// A group of `count` paths whose first (best) path scores `best`; the others
// score less and spend one ticket more each.
inline Engine::SpineGroup group(std::uint32_t spine, std::size_t count,
                                const Core::Rational& best = 100) {
  std::vector<Engine::ScoredPath> paths;
  for (std::size_t i = 0; i < count; ++i) {
    paths.push_back(scored(best - static_cast<long>(i), 1000 + static_cast<std::uint32_t>(i),
                           spine | (1u << (i % 32))));
  }
  Engine::ScoredPath top = paths.empty() ? scored(best, 1000, spine) : paths.front();
  return Engine::SpineGroup{Core::NodeMask{spine}, top, std::move(paths)};
}

inline Engine::ClusteredResult result(std::vector<Engine::SpineGroup> groups) {
  return Engine::ClusteredResult{std::move(groups), Core::NodeMask{0}};
}

}  // namespace Interface::Lanternfall::testing

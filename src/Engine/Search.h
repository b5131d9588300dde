#pragma once

// The exact machinery of one branch-and-bound run. Node values are cached
// once per run and put on one common denominator D, so that sums and
// comparisons in the search are on whole numbers (machine words when every
// scaled value fits, else arbitrary precision); results equal those of
// greedyScore and indexUpperBound exactly.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include <gmpxx.h>

#include "Core/Rational.h"
#include "Core/Tree.h"
#include "Engine/Enumerate.h"
#include "Engine/FlatTree.h"
#include "Engine/Index.h"
#include "Engine/ValueFunction.h"

namespace Engine::detail {

inline constexpr int kChainIds = 28;

// A node of the tree with what the index holds for it.
struct SearchNode {
  FlatNode flat;
  bool indexed = false;       // the index holds an entry for it
  std::uint32_t ownCost = 0;  // the entry's neCost
  std::uint32_t chain = 0;    // the entry's chain, ids 0 to 27 only
};

// Everything a run needs, values scaled by D.
struct Prepared {
  std::vector<SearchNode> nodes;  // ascending id
  Core::UnlockMode mode = Core::UnlockMode::AllParents;
  std::array<std::uint32_t, kChainIds> memberCost{};  // neCost of an indexed id, else 0
  std::vector<mpz_class> ownValue;                    // per node: its value times D
  std::array<mpz_class, kChainIds> memberValue;       // per chain id: its value times D
  mpz_class denominator;                              // D
  mpz_class leftover;                                 // 1/20 of the arc-energy value, times D
  bool narrow = false;                                // every scaled value fits 63 bits
};

class SearchContext {
 public:
  SearchContext(const NodeIndex& index, const Core::EventTree& tree, const ValueFunction& value,
                const Core::Rational& arcEnergy);

  // Equal to greedyScore on the same inputs.
  Core::Rational greedy(Core::NodeMask owned, Core::Budget budget) const;
  // Equal to indexUpperBound on the same inputs.
  Core::Rational bound(Core::NodeMask claimed, Core::Budget remaining) const;
  // The search of enumerateIndexed; every surviving state's path goes to emit.
  EnumerateStats search(const Core::Rational& factor, Core::NodeMask owned, Core::Budget budget,
                        const std::function<void(const Path&)>& emit) const;

  bool narrow() const { return prepared_.narrow; }
  // Takes the arbitrary-precision road even when machine words would do.
  void useWide() { prepared_.narrow = false; }

 private:
  Prepared prepared_;
};

}  // namespace Engine::detail

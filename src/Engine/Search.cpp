/*
 * Runs the greedy score, the upper bound and the branch-and-bound search on values scaled to whole
 * numbers. The SearchContext constructor joins tree and index, scales the values and decides
 * whether machine words suffice. Each public call then goes through withRun, which builds a fresh
 * Run of the fitting number type over the prepared data. Within a Run, fill must come before
 * knapsackTimesCost, and both work in scratch members that the next bound overwrites. A search
 * takes its threshold from the greedy score and visits states depth first, emitting each one whose
 * bound reaches it.
 */
#include "Engine/Search.h"

#include "Engine/CommonDenominator.h"
#include "Engine/Greedy.h"
#include "Engine/ValueCache.h"

namespace Engine::detail {

namespace {

// Scaled values are below 2^63: an item sums at most 29 of them (below 2^68), the
// knapsack at most 256 items (below 2^76), a ratio test multiplies an item by a
// cost below 2^32 (below 2^100), and a branch or the greedy fill sums at most 32.
using Narrow = __int128;
using Wide = mpz_class;

int signOf(Narrow v) { return (v > 0) - (v < 0); }
int signOf(const Wide& v) { return sgn(v); }

void assign(Wide& out, const Wide& v) { out = v; }
// Exact only for values that fit a signed long, which the narrow flag ensures for the own and
// member values before a Narrow run is chosen.
void assign(Narrow& out, const Wide& v) { out = mpz_get_si(v.get_mpz_t()); }
void assign(Wide& out, Narrow v) {
  // Negating as unsigned also works for the most negative value. The magnitude then goes over in
  // two halves: 2^64 + 5 is set as 1, shifted by 64 bits, and 5 is added.
  unsigned __int128 magnitude = v < 0 ? -static_cast<unsigned __int128>(v) : v;
  mpz_set_ui(out.get_mpz_t(), static_cast<unsigned long>(magnitude >> 64));
  mpz_mul_2exp(out.get_mpz_t(), out.get_mpz_t(), 64);
  mpz_add_ui(out.get_mpz_t(), out.get_mpz_t(), static_cast<unsigned long>(magnitude));
  if (v < 0) out = -out;
}

// va/ca > vb/cb exactly, a ratio over a cost of 0 being 0.
template <class Acc>
bool greaterRatio(const Acc& va, std::uint32_t ca, const Acc& vb, std::uint32_t cb) {
  // The cost-0 cases are settled by sign, because cross-multiplying would misjudge them. Otherwise
  // 3/4 against 2/3 becomes 3 x 3 = 9 > 2 x 4 = 8, with no division and no rounding.
  if (ca == 0) return cb != 0 && signOf(vb) < 0;
  if (cb == 0) return signOf(va) > 0;
  return va * static_cast<long>(cb) > vb * static_cast<long>(ca);
}

// One run over the prepared values with whole numbers of type Acc.
template <class Acc>
class Run {
 public:
  // The item buffers have one slot per node, which is enough because fill makes at most one item
  // of each.
  explicit Run(const Prepared& p)
      : p_(p),
        own_(p.nodes.size()),
        itemValue_(p.nodes.size()),
        itemCost_(p.nodes.size()),
        order_(p.nodes.size()) {
    for (std::size_t i = 0; i < p.nodes.size(); ++i) assign(own_[i], p.ownValue[i]);
    for (int j = 0; j < kChainIds; ++j) assign(member_[j], p.memberValue[j]);
    // The leftover rate stays in arbitrary precision in both kinds of run, as the narrow flag does
    // not cover it.
    leftoverTwice_ = 2 * p.leftover;
  }

  // The greedy score times D.
  Wide greedyScaled(std::uint32_t claimed, std::uint32_t remaining) {
    Acc total = 0;
    for (int best = pick(claimed, remaining); best >= 0; best = pick(claimed, remaining)) {
      const FlatNode& node = p_.nodes[best].flat;
      total += own_[best];
      claimed |= node.bit;
      // The unsigned subtraction relies on claimable admitting only nodes that the remaining
      // tickets can pay for.
      remaining -= node.cost;
    }
    Wide result;
    assign(result, total);
    mpz_addmul_ui(result.get_mpz_t(), p_.leftover.get_mpz_t(), remaining);
    return result;
  }

  // indexUpperBound of a state.
  Core::Rational bound(std::uint32_t claimed, std::uint32_t remaining) {
    fill(claimed, remaining);
    knapsackTimesCost(remaining);  // scratch_ = knapsack * D * divisor_
    Core::Rational knapsack(scratch_, mpz_class(p_.denominator * divisor_));
    return knapsack + Core::Rational(p_.leftover * remaining, p_.denominator);
  }

  // The search from the owned set; thresholdNum/thresholdDen is the threshold times D.
  EnumerateStats search(const Wide& thresholdNum, const Wide& thresholdDen, std::uint32_t owned,
                        std::uint32_t budget, const std::function<void(const Path&)>& emit) {
    thresholdNum_ = thresholdNum;
    thresholdDen_ = thresholdDen;
    budget_ = budget;
    emit_ = &emit;
    stats_ = EnumerateStats{};
    // Values count from the start of the search, so the owned nodes contribute nothing to them
    // although their bits are in every emitted mask.
    values_[0] = 0;
    visit(owned, budget, 0, 0);
    return stats_;
  }

 private:
  // The greedy pick: the best own value per own ticket, ties to the later node.
  int pick(std::uint32_t claimed, std::uint32_t remaining) const {
    int best = -1;
    for (std::size_t i = 0; i < p_.nodes.size(); ++i) {
      const FlatNode& node = p_.nodes[i].flat;
      if (!claimable(p_.mode, node, claimed, remaining)) continue;
      // Negating the test lets an equal ratio replace the current best, which is how ties go to
      // the later node.
      if (best < 0 || !greaterRatio(own_[best], p_.nodes[best].flat.cost, own_[i], node.cost)) {
        best = static_cast<int>(i);
      }
    }
    return best;
  }

  // The bound's items of a state, best ratio first (stable) in order_[0, count_).
  void fill(std::uint32_t claimed, std::uint32_t remaining) {
    count_ = 0;
    for (std::size_t i = 0; i < p_.nodes.size(); ++i) {
      const SearchNode& node = p_.nodes[i];
      if ((claimed & node.flat.bit) != 0) continue;
      if (node.indexed ? !addIndexedItem(i, claimed, remaining) : !addMissingItem(remaining)) {
        continue;
      }
      // The item was written to slot count_, which is taken only now; a rejected item leaves its
      // slot to be reused by the next node.
      insertSorted(count_++);
    }
  }

  // Computes the same cost and value as nodeEffCost and nodeEffValue, but from the prepared
  // arrays. An unclaimed ancestor shared by several nodes is counted in the item of each.
  bool addIndexedItem(std::size_t i, std::uint32_t claimed, std::uint32_t remaining) {
    const SearchNode& node = p_.nodes[i];
    std::uint32_t unclaimed = node.chain & ~claimed;
    std::uint32_t cost = node.ownCost;
    for (std::uint32_t rest = unclaimed; rest != 0; rest &= rest - 1) {
      cost += p_.memberCost[lowestBit(rest)];
    }
    if (cost > remaining) return false;
    Acc& value = itemValue_[count_];
    value = own_[i];
    for (std::uint32_t rest = unclaimed; rest != 0; rest &= rest - 1) value += member_[lowestBit(rest)];
    itemCost_[count_] = cost;
    return true;
  }

  bool addMissingItem(std::uint32_t remaining) {
    // Holds back the item unless remaining is itself 4294967295, the one amount that covers this
    // cost.
    if (kMissingNodeCost > remaining) return false;
    itemValue_[count_] = 0;
    itemCost_[count_] = kMissingNodeCost;
    return true;
  }

  // Stable insertion of item n behind every item of at least its ratio.
  void insertSorted(std::size_t n) {
    // Only the indices in order_ move, not the items. Ratios 3, 5, 3 arriving in turn give [0],
    // then [1, 0], then [1, 0, 2], since an equal ratio does not pass.
    std::size_t at = n;
    while (at > 0 && greaterRatio(itemValue_[n], itemCost_[n], itemValue_[order_[at - 1]],
                                  itemCost_[order_[at - 1]])) {
      order_[at] = order_[at - 1];
      --at;
    }
    order_[at] = n;
  }

  // The knapsack value of the filled items times D times divisor_, into scratch_;
  // divisor_ is the cost of the item taken in part, or 1.
  void knapsackTimesCost(std::uint32_t remaining) {
    // Multiplying by the partial item's cost avoids a fraction. With 10 remaining, value 12 at
    // cost 4 and value 16 at cost 8, the first goes in whole and 6 is left; scratch_ becomes 12 x
    // 8 + 16 x 6 = 192 and divisor_ 8, standing for 24.
    std::uint64_t left = remaining;
    whole_ = 0;
    divisor_ = 1;
    // Item indices are below count_, so count_ itself can mean that no item was taken in part.
    std::size_t part = count_;
    for (std::size_t k = 0; k < count_ && left > 0; ++k) {
      std::size_t item = order_[k];
      if (itemCost_[item] <= left) {
        whole_ += itemValue_[item];
        left -= itemCost_[item];
      } else {
        part = item;
        break;
      }
    }
    assign(scratch_, whole_);
    if (part == count_) return;
    divisor_ = itemCost_[part];
    mpz_mul_ui(scratch_.get_mpz_t(), scratch_.get_mpz_t(), divisor_);
    assign(partValue_, itemValue_[part]);
    mpz_addmul_ui(scratch_.get_mpz_t(), partValue_.get_mpz_t(), left);
  }

  // V + 2 x leftover + knapsack, against the threshold, all times D.
  bool survives(std::uint32_t claimed, std::uint32_t remaining, const Acc& value) {
    fill(claimed, remaining);
    knapsackTimesCost(remaining);
    // The knapsack step has finished with partValue_, so it can carry the path value here. It is
    // multiplied by divisor_ before joining scratch_, which already has that factor.
    assign(partValue_, value);
    mpz_addmul_ui(partValue_.get_mpz_t(), leftoverTwice_.get_mpz_t(), remaining);
    mpz_addmul_ui(scratch_.get_mpz_t(), partValue_.get_mpz_t(), divisor_);
    // Both sides are multiplied by thresholdDen_ and divisor_, both positive, so the comparison
    // needs no division. A state exactly at the threshold survives.
    mpz_mul(lhs_.get_mpz_t(), scratch_.get_mpz_t(), thresholdDen_.get_mpz_t());
    mpz_mul_ui(rhs_.get_mpz_t(), thresholdNum_.get_mpz_t(), divisor_);
    return cmp(lhs_, rhs_) >= 0;
  }

  // Tries further nodes in ascending id order only, so a set such as {2, 5} is reached by 2 then 5
  // and not again by 5 then 2. A pruned state is neither emitted nor extended.
  void visit(std::uint32_t claimed, std::uint32_t remaining, int depth, int lowestNext) {
    if (!survives(claimed, remaining, values_[depth])) {
      ++stats_.esPruned;
      return;
    }
    ++stats_.esExplored;
    (*emit_)(Path{Core::NodeMask{claimed}, Core::Budget{budget_ - remaining}});
    for (std::size_t i = 0; i < p_.nodes.size(); ++i) {
      const FlatNode& node = p_.nodes[i].flat;
      if (node.id < lowestNext || !claimable(p_.mode, node, claimed, remaining)) continue;
      // Each depth has its own slot, so siblings all start from the unchanged values_[depth] and
      // nothing needs undoing after the recursion.
      values_[depth + 1] = values_[depth] + own_[i];
      visit(claimed | node.bit, remaining - node.cost, depth + 1, node.id + 1);
    }
  }

  // Held by reference, so the prepared data must outlive the run.
  const Prepared& p_;
  std::vector<Acc> own_;
  std::array<Acc, kChainIds> member_;
  Wide leftoverTwice_;
  // Scratch of one bound.
  std::vector<Acc> itemValue_;
  std::vector<std::uint32_t> itemCost_;
  std::vector<std::size_t> order_;
  std::size_t count_ = 0;
  Acc whole_;
  std::uint32_t divisor_ = 1;
  Wide scratch_, partValue_, lhs_, rhs_;
  // State of one search; a branch claims at most 32 nodes.
  std::array<Acc, 34> values_;
  Wide thresholdNum_, thresholdDen_;
  std::uint32_t budget_ = 0;
  const std::function<void(const Path&)>* emit_ = nullptr;
  EnumerateStats stats_;
};

// Both branches must return the same type for the deduced return type to hold, which is why the
// methods of Run called here return types that do not depend on Acc.
template <class F>
auto withRun(const Prepared& p, F f) {
  if (p.narrow) {
    Run<Narrow> run(p);
    return f(run);
  }
  Run<Wide> run(p);
  return f(run);
}

bool fitsNarrow(const mpz_class& v) { return mpz_fits_slong_p(v.get_mpz_t()) != 0; }

}  // namespace

SearchContext::SearchContext(const NodeIndex& index, const Core::EventTree& tree,
                             const ValueFunction& value, const Core::Rational& arcEnergy) {
  Prepared& p = prepared_;
  p.mode = tree.unlockMode;
  std::uint32_t members = 0;
  for (const FlatNode& flat : FlatTree(tree).nodes) {
    SearchNode node{flat};
    auto it = index.niEntries.find(Core::NodeId{flat.id});
    if (it != index.niEntries.end()) {
      node.indexed = true;
      node.ownCost = it->second.neCost;
      node.chain = it->second.neChainMask.unNodeMask & kChainBits;
      // Gathers the ids that occur in some chain, so that member values are asked for those alone;
      // the others stay 0.
      members |= node.chain;
    }
    p.nodes.push_back(node);
  }
  for (const auto& [id, entry] : index.niEntries) {
    if (id.unNodeId < kChainIds) p.memberCost[id.unNodeId] = entry.neCost;
  }

  // Each value once per run, then all on their least common denominator.
  ValueCache cache(value);
  std::vector<Core::Rational> own;
  for (const SearchNode& node : p.nodes) own.push_back(cache(Core::NodeId{node.flat.id}));
  std::array<Core::Rational, kChainIds> member;
  for (std::uint32_t rest = members; rest != 0; rest &= rest - 1) {
    std::uint32_t id = lowestBit(rest);
    member[id] = cache(Core::NodeId{static_cast<std::uint8_t>(id)});
  }
  Core::Rational rate = leftoverRate() * arcEnergy;

  // D must be final before the first value is scaled, hence the separate widening loops ahead of
  // the scaling ones.
  p.denominator = rate.denominator();
  for (const Core::Rational& v : own) widenDenominator(p.denominator, v);
  for (const Core::Rational& v : member) widenDenominator(p.denominator, v);

  // A single own or member value outside the signed long range switches the whole context to
  // arbitrary precision.
  p.narrow = true;
  for (const Core::Rational& v : own) {
    p.ownValue.push_back(scaledBy(v, p.denominator));
    p.narrow = p.narrow && fitsNarrow(p.ownValue.back());
  }
  for (int j = 0; j < kChainIds; ++j) {
    p.memberValue[j] = scaledBy(member[j], p.denominator);
    p.narrow = p.narrow && fitsNarrow(p.memberValue[j]);
  }
  p.leftover = scaledBy(rate, p.denominator);
}

Core::Rational SearchContext::greedy(Core::NodeMask owned, Core::Budget budget) const {
  mpz_class total = withRun(prepared_, [&](auto& run) {
    return run.greedyScaled(owned.unNodeMask, budget.unBudget);
  });
  return Core::Rational(total, prepared_.denominator);
}

Core::Rational SearchContext::bound(Core::NodeMask claimed, Core::Budget remaining) const {
  return withRun(prepared_, [&](auto& run) {
    return run.bound(claimed.unNodeMask, remaining.unBudget);
  });
}

EnumerateStats SearchContext::search(const Core::Rational& factor, Core::NodeMask owned,
                                     Core::Budget budget,
                                     const std::function<void(const Path&)>& emit) const {
  return withRun(prepared_, [&](auto& run) {
    // The greedy score is still times D here, and so is the threshold. A scaled score of 6 with
    // factor 3/4 gives 9/2, passed on as numerator 9 and denominator 2.
    Core::Rational threshold =
        Core::Rational(run.greedyScaled(owned.unNodeMask, budget.unBudget)) * factor;
    return run.search(threshold.numerator(), threshold.denominator(), owned.unNodeMask,
                      budget.unBudget, emit);
  });
}

}  // namespace Engine::detail

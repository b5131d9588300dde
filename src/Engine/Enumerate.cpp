/*
 * Walks the claimable states of a tree and hands them on as paths. The exhaustive and gated walks
 * share ClaimWalk, which recurses over a flat copy of the tree with the claimed bits and remaining
 * tickets passed by value, so backtracking has nothing to undo. The indexed variant leaves the
 * walk to SearchContext and collects what it reports.
 */
#include "Engine/Enumerate.h"

#include "Core/Show.h"
#include "Engine/FlatTree.h"
#include "Engine/Search.h"

namespace Engine {

namespace {

// The depth-first walk over claim sequences of enumerateAll and enumerateWith.
class ClaimWalk {
 public:
  // The visitor is held by reference, and gateWith keeps pointers to its arguments, so all three
  // must outlive run.
  ClaimWalk(const Core::EventTree& tree, Core::Budget budget, const PathVisitor& visit)
      : tree_(tree), budget_(budget.unBudget), visit_(visit) {}

  void gateWith(const StateRule& rule, const Core::Rational& threshold) {
    rule_ = &rule;
    threshold_ = &threshold;
  }

  void run() { walk(0, budget_); }

 private:
  // False once the visitor has asked to stop.
  bool walk(std::uint32_t claimed, std::uint32_t remaining) {
    // The gate comes before the visit, so a failing state is not reported; returning true skips
    // only its subtree while its siblings continue.
    if (rule_ != nullptr &&
        (*rule_)(Core::NodeMask{claimed}, Core::Budget{remaining}) < *threshold_) {
      return true;
    }
    if (!visit_(Path{Core::NodeMask{claimed}, Core::Budget{budget_ - remaining}})) return false;
    // Each level scans from the first node again, so two unlocked, affordable nodes a and b yield
    // their set twice, as a-b and b-a.
    for (const FlatNode& node : tree_.nodes) {
      // A claimable node costs at most the remaining tickets, so the unsigned subtraction cannot
      // wrap, and each step sets a new bit, which ends the recursion.
      if (tree_.claimable(node, claimed, remaining) &&
          !walk(claimed | node.bit, remaining - node.cost)) {
        return false;
      }
    }
    return true;
  }

  FlatTree tree_;
  std::uint32_t budget_;
  const PathVisitor& visit_;
  const StateRule* rule_ = nullptr;
  const Core::Rational* threshold_ = nullptr;
};

}  // namespace

std::int64_t pathSize(const Path& path) { return Core::nodeCount(path.pathClaimed); }

std::vector<Core::NodeId> candidatesFor(const Core::EventTree& tree, Core::NodeMask claimed,
                                        Core::Budget remaining) {
  std::vector<Core::NodeId> result;
  // The loop keeps the temporary FlatTree alive because nodes is accessed directly as its member.
  for (const FlatNode& node : FlatTree(tree).nodes) {
    if (claimable(tree.unlockMode, node, claimed.unNodeMask, remaining.unBudget)) {
      result.push_back(Core::NodeId{node.id});
    }
  }
  return result;
}

void enumerateAll(const Core::EventTree& tree, Core::Budget budget, const PathVisitor& visit) {
  ClaimWalk(tree, budget, visit).run();
}

void enumerateWith(const Core::EventTree& tree, Core::Budget budget, const StateRule& rule,
                   const Core::Rational& threshold, const PathVisitor& visit) {
  ClaimWalk walk(tree, budget, visit);
  walk.gateWith(rule, threshold);
  walk.run();
}

std::pair<std::vector<Path>, EnumerateStats> enumerateIndexed(
    const NodeIndex& index, const Core::EventTree& tree, const ValueFunction& value,
    const Core::Rational& arcEnergy, const Core::Rational& factor, Core::NodeMask owned,
    Core::Budget budget) {
  std::pair<std::vector<Path>, EnumerateStats> result;
  detail::SearchContext context(index, tree, value, arcEnergy);
  result.second = context.search(factor, owned, budget, [&](const Path& path) {
    result.first.push_back(path);
  });
  return result;
}

void showsPrec(int prec, const Path& path, std::string& out) {
  Core::RecordShow(prec, "Path", out)
      .field("pathClaimed", path.pathClaimed)
      .field("pathSpent", path.pathSpent)
      .done();
}

void showsPrec(int prec, const EnumerateStats& stats, std::string& out) {
  Core::RecordShow(prec, "EnumerateStats", out)
      .field("esPruned", stats.esPruned)
      .field("esExplored", stats.esExplored)
      .done();
}

}  // namespace Engine

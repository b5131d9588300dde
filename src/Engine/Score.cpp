/*
 * Scores paths in two ways that agree in value. The single-path functions build on each other with
 * rationals: scorePath, then totalPathValue with the leftover bonus, then pathEfficiency over the
 * budget. scoredPaths serves many paths at once: it prepares one ScaledValues, sums whole numbers
 * for each path and turns them back into fractions only when a result is stored.
 */
#include "Engine/Score.h"

#include <gmpxx.h>

#include "Core/Show.h"
#include "Engine/CommonDenominator.h"
#include "Engine/Greedy.h"
#include "Engine/Mask.h"

namespace Engine {

namespace {

// A path that spent more than the budget has 0 left; the plain unsigned subtraction would wrap to
// a huge bonus.
std::uint32_t leftoverTickets(Core::Budget budget, const Path& path) {
  std::uint32_t spent = path.pathSpent.unBudget;
  return spent <= budget.unBudget ? budget.unBudget - spent : 0;
}

Core::Rational leftoverBonus(const Core::Rational& arcEnergy, Core::Budget budget,
                             const Path& path) {
  return Core::Rational(static_cast<long>(leftoverTickets(budget, path))) * leftoverRate() *
         arcEnergy;
}

// The values of one scoring call, cached per node and put on one common
// denominator, so that each path costs whole-number additions only.
class ScaledValues {
 public:
  // All denominators are gathered before anything is scaled, since each value may still widen the
  // common one. Values 1/2 and 2/3 with a rate of 1/20 give the denominator 60 and the whole
  // numbers 30, 40 and 3; a path claiming both nodes with 4 tickets left then totals 30 + 40 + 4 x
  // 3 = 82, that is 82/60.
  ScaledValues(const Core::EventTree& tree, const ValueFunction& value,
               const Core::Rational& arcEnergy) {
    std::vector<Core::Rational> own;
    for (const auto& entry : tree.nodeTable) {
      std::uint32_t bit = Core::nodeBit(entry.first);
      // A node without a mask bit can never appear as claimed, so its value is not even asked for.
      if (bit == 0) continue;
      bits_.push_back(bit);
      own.push_back(value(entry.first));
    }
    Core::Rational rate = leftoverRate() * arcEnergy;
    denominator_ = rate.denominator();
    for (const Core::Rational& v : own) widenDenominator(denominator_, v);
    for (const Core::Rational& v : own) values_.push_back(scaledBy(v, denominator_));
    rate_ = scaledBy(rate, denominator_);
  }

  // The total value of a path times the common denominator.
  const mpz_class& totalScaled(Core::Budget budget, const Path& path) {
    sum_ = 0;
    std::uint32_t claimed = path.pathClaimed.unNodeMask;
    for (std::size_t i = 0; i < bits_.size(); ++i) {
      if ((claimed & bits_[i]) != 0) sum_ += values_[i];
    }
    mpz_addmul_ui(sum_.get_mpz_t(), rate_.get_mpz_t(), leftoverTickets(budget, path));
    return sum_;
  }

  const mpz_class& denominator() const { return denominator_; }

 private:
  // Parallel lists: bits_[i] and values_[i] belong to the same node.
  std::vector<std::uint32_t> bits_;
  std::vector<mpz_class> values_;
  mpz_class rate_, denominator_, sum_;
};

}  // namespace

Core::Score scorePath(const Core::EventTree& tree, const ValueFunction& value, const Path& path) {
  Core::Rational sum;
  for (const auto& entry : tree.nodeTable) {
    if ((path.pathClaimed.unNodeMask & Core::nodeBit(entry.first)) != 0) sum += value(entry.first);
  }
  return Core::Score{sum};
}

Core::Score totalPathValue(const Core::EventTree& tree, const ValueFunction& value,
                           const Core::Rational& arcEnergy, Core::Budget budget,
                           const Path& path) {
  return Core::Score{scorePath(tree, value, path).unScore +
                     leftoverBonus(arcEnergy, budget, path)};
}

std::optional<Core::Efficiency> pathEfficiency(const Core::EventTree& tree,
                                               const ValueFunction& value,
                                               const Core::Rational& arcEnergy,
                                               Core::Budget budget, const Path& path) {
  // The early return keeps the division below from meeting a budget of 0.
  if (budget.unBudget == 0) return std::nullopt;
  return Core::Efficiency{totalPathValue(tree, value, arcEnergy, budget, path).unScore /
                          Core::Rational(static_cast<long>(budget.unBudget))};
}

std::vector<ScoredPath> scoredPaths(const Core::EventTree& tree, const ValueFunction& value,
                                    const Core::Rational& arcEnergy, Core::Budget budget,
                                    const std::vector<Path>& paths) {
  std::vector<ScoredPath> result;
  if (budget.unBudget == 0) return result;
  ScaledValues values(tree, value, arcEnergy);
  // Dividing a scaled total by denominator x budget gives the efficiency in one step, without
  // first forming the score.
  mpz_class perBudget = values.denominator() * budget.unBudget;
  result.reserve(paths.size());
  for (const Path& path : paths) {
    if (path == emptyPath) continue;
    const mpz_class& total = values.totalScaled(budget, path);
    // Both fractions are built from the shared sum here, before the next path resets it.
    result.push_back(ScoredPath{path, Core::Score{Core::Rational(total, values.denominator())},
                                Core::Efficiency{Core::Rational(total, perBudget)}});
  }
  return result;
}

std::strong_ordering compareScoredByValue(const ScoredPath& a, const ScoredPath& b) {
  // The operands are swapped to get descending order: scores 5 and 3 compare as 3 <=> 5, which is
  // less, so the 5 sorts first.
  return b.spScore.unScore <=> a.spScore.unScore;
}

std::strong_ordering compareScoredByEfficiency(const ScoredPath& a, const ScoredPath& b) {
  return b.spEfficiency.unEfficiency <=> a.spEfficiency.unEfficiency;
}

void showsPrec(int prec, const ScoredPath& path, std::string& out) {
  Core::RecordShow(prec, "ScoredPath", out)
      .field("spPath", path.spPath)
      .field("spScore", path.spScore)
      .field("spEfficiency", path.spEfficiency)
      .done();
}

}  // namespace Engine

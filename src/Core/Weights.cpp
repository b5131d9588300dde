/*
 * Reads and sets weights in the category map and prints the rational wrappers as records; a lookup
 * leaves the map as it was, even for an absent category.
 */
#include "Core/Weights.h"

#include "Core/Show.h"

namespace Core {

Weight lookupWeight(const RewardCategory& category, const WeightMap& map) {
  auto it = map.unWeightMap.find(category);
  return it == map.unWeightMap.end() ? Weight{} : it->second;
}

WeightMap insertWeight(const RewardCategory& category, const Weight& weight, WeightMap map) {
  // The map arrived by value, so a caller that passes a copy keeps its old weights. Plain insert
  // would leave an existing weight in place.
  map.unWeightMap.insert_or_assign(category, weight);
  return map;
}

void showsPrec(int prec, const Weight& v, std::string& out) {
  RecordShow(prec, "Weight", out).field("unWeight", v.unWeight).done();
}
void showsPrec(int prec, const Score& v, std::string& out) {
  RecordShow(prec, "Score", out).field("unScore", v.unScore).done();
}
void showsPrec(int prec, const Efficiency& v, std::string& out) {
  RecordShow(prec, "Efficiency", out).field("unEfficiency", v.unEfficiency).done();
}
void showsPrec(int prec, const WeightMap& v, std::string& out) {
  RecordShow(prec, "WeightMap", out).field("unWeightMap", v.unWeightMap).done();
}

}  // namespace Core

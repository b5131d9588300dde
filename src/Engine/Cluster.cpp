/*
 * Sorts scored paths into groups by the spine nodes they claim and cuts the result down to a
 * requested size. clusterPaths collects positions per key, moves the paths into mkGroup for
 * ranking, then ranks the groups by their best path. trimCluster relies on both orders, since it
 * keeps leading groups and leading paths without sorting again.
 */
#include "Engine/Cluster.h"

#include <algorithm>
#include <map>
#include <utility>

#include "Core/ProgramError.h"
#include "Core/Show.h"

namespace Engine {

namespace {

bool moreEfficient(const ScoredPath& a, const ScoredPath& b) {
  return compareScoredByEfficiency(a, b) < 0;
}

// The group cut to its first path, its best left as it was; none without paths.
void keepFirst(const SpineGroup& group, std::vector<SpineGroup>& out) {
  if (group.sgPaths.empty()) return;
  out.push_back(SpineGroup{group.sgSpine, group.sgBest, {group.sgPaths.front()}});
}

// The group cut to its first `quota` paths, the first kept being its best;
// none when it keeps no path.
void keepQuota(const SpineGroup& group, std::int64_t quota, std::vector<SpineGroup>& out) {
  if (quota <= 0 || group.sgPaths.empty()) return;
  auto kept = static_cast<std::size_t>(
      std::min<std::int64_t>(quota, static_cast<std::int64_t>(group.sgPaths.size())));
  std::vector<ScoredPath> paths(group.sgPaths.begin(), group.sgPaths.begin() + kept);
  // Braced initialisers run left to right, so the front path is copied before the vector is moved
  // from.
  out.push_back(SpineGroup{group.sgSpine, paths.front(), std::move(paths)});
}

}  // namespace

SpineGroup mkGroup(Core::NodeMask key, std::vector<ScoredPath> paths) {
  if (paths.empty()) throw Core::ProgramError("mkGroup: empty group");
  std::stable_sort(paths.begin(), paths.end(), moreEfficient);
  ScoredPath best = paths.front();
  return SpineGroup{key, std::move(best), std::move(paths)};
}

ClusteredResult clusterPaths(const NodeIndex& index, const ValueFunction& value,
                             Core::NodeMask owned, std::vector<ScoredPath> paths) {
  const Core::NodeMask spine = buildSpineMask(index, value, owned);
  // Positions first: scored paths are dear to copy, and vectors copy them when they grow.
  std::map<std::uint32_t, std::vector<std::size_t>> byKey;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    // With claimed bits 1101 and spine bits 0101 the key is 0101; claims off the spine do not
    // split groups.
    byKey[paths[i].spPath.pathClaimed.unNodeMask & spine.unNodeMask].push_back(i);
  }
  std::vector<SpineGroup> groups;
  groups.reserve(byKey.size());
  for (const auto& [key, positions] : byKey) {
    std::vector<ScoredPath> members;
    members.reserve(positions.size());
    // Each position sits under exactly one key, so no path is moved from twice; positions ascend,
    // which keeps input order for equally efficient paths.
    for (std::size_t i : positions) members.push_back(std::move(paths[i]));
    groups.push_back(mkGroup(Core::NodeMask{key}, std::move(members)));
  }
  // The map yields keys in ascending order, and the sort must be stable to keep that order between
  // equally efficient groups.
  std::stable_sort(groups.begin(), groups.end(), [](const SpineGroup& a, const SpineGroup& b) {
    return moreEfficient(a.sgBest, b.sgBest);
  });
  return ClusteredResult{std::move(groups), spine};
}

ClusteredResult trimCluster(std::int64_t n, const ClusteredResult& result) {
  std::vector<SpineGroup> kept;
  auto groups = static_cast<std::int64_t>(result.crGroups.size());
  // The case without groups must leave here, because the code below divides by their number.
  if (n <= 0 || groups == 0) return ClusteredResult{{}, result.crSpineMask};
  if (groups >= n) {
    for (std::int64_t i = 0; i < n; ++i) keepFirst(result.crGroups[i], kept);
    return ClusteredResult{std::move(kept), result.crSpineMask};
  }
  // For n = 7 and 3 groups, base is 2 and extra is 1, giving quotas of 3, 2 and 2. Places that a
  // short group cannot fill are not passed on, so fewer than n paths may remain.
  std::int64_t base = n / groups;
  std::int64_t extra = n - base * groups;
  for (std::int64_t i = 0; i < groups; ++i) {
    keepQuota(result.crGroups[i], i < extra ? base + 1 : base, kept);
  }
  return ClusteredResult{std::move(kept), result.crSpineMask};
}

std::int64_t totalPaths(const ClusteredResult& result) {
  std::int64_t total = 0;
  for (const SpineGroup& group : result.crGroups) {
    // sgBest is not added, being a copy of a path already in sgPaths.
    total += static_cast<std::int64_t>(group.sgPaths.size());
  }
  return total;
}

std::int64_t spineGroupCount(const ClusteredResult& result) {
  return static_cast<std::int64_t>(result.crGroups.size());
}

void showsPrec(int prec, const SpineGroup& group, std::string& out) {
  Core::RecordShow(prec, "SpineGroup", out)
      .field("sgSpine", group.sgSpine)
      .field("sgBest", group.sgBest)
      .field("sgPaths", group.sgPaths)
      .done();
}

void showsPrec(int prec, const ClusteredResult& result, std::string& out) {
  Core::RecordShow(prec, "ClusteredResult", out)
      .field("crGroups", result.crGroups)
      .field("crSpineMask", result.crSpineMask)
      .done();
}

}  // namespace Engine

#pragma once

// Spine groups: the scored paths of a run grouped by the spine nodes they
// claim, ranked by efficiency, and trimmed to a number of results.

#include <cstdint>
#include <string>
#include <vector>

#include "Core/Frozen.h"
#include "Core/Types.h"
#include "Engine/Index.h"
#include "Engine/Score.h"
#include "Engine/Spine.h"
#include "Engine/ValueFunction.h"

namespace Engine {

// No equality or order. Copies share one block of paths.
struct SpineGroup {
  Core::NodeMask sgSpine;  // the spine nodes every path of the group claims
  ScoredPath sgBest;       // the first of sgPaths
  Core::Frozen<std::vector<ScoredPath>> sgPaths;  // best efficiency first
};

// No equality or order. Copies share one block of groups.
struct ClusteredResult {
  Core::Frozen<std::vector<SpineGroup>> crGroups;  // best group first
  Core::NodeMask crSpineMask;
};

// One group of a key: its paths by efficiency, stable; fails with
// "mkGroup: empty group" when there are none.
SpineGroup mkGroup(Core::NodeMask key, std::vector<ScoredPath> paths);

// Groups the paths by their claimed nodes within the spine mask; groups by
// the efficiency of their best path, equal ones by ascending spine.
ClusteredResult clusterPaths(const NodeIndex& index, const ValueFunction& value,
                             Core::NodeMask owned, std::vector<ScoredPath> paths);

// n results: with at least n groups the first n with their best path alone,
// else n places shared out over the groups, the leading ones taking the extra.
ClusteredResult trimCluster(std::int64_t n, const ClusteredResult& result);

std::int64_t totalPaths(const ClusteredResult& result);
std::int64_t spineGroupCount(const ClusteredResult& result);

void showsPrec(int prec, const SpineGroup& group, std::string& out);
void showsPrec(int prec, const ClusteredResult& result, std::string& out);

}  // namespace Engine

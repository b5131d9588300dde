#pragma once

// The spine mask of a run: the costly nodes of better than average value.

#include "Core/Types.h"
#include "Engine/Index.h"
#include "Engine/ValueFunction.h"

namespace Engine {

// The nodes whose own cost is above the mean own cost of the index and whose
// adjusted efficiency (given the owned set) is above the mean of those nodes.
Core::NodeMask buildSpineMask(const NodeIndex& index, const ValueFunction& value,
                              Core::NodeMask owned);

}  // namespace Engine

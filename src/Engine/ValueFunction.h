#pragma once

#include <functional>

#include "Core/Rational.h"
#include "Core/Types.h"

namespace Engine {

// The value of claiming one node; must be pure.
using ValueFunction = std::function<Core::Rational(Core::NodeId)>;

}  // namespace Engine

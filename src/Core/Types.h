#pragma once

// The shared vocabulary of game and event: everything below in one include.

#include "Core/Enum.h"
#include "Core/Enumerations.h"
#include "Core/NodeMask.h"
#include "Core/NodeTypes.h"
#include "Core/Rational.h"
#include "Core/Rewards.h"
#include "Core/Show.h"
#include "Core/Tags.h"
#include "Core/Tickets.h"
#include "Core/Weights.h"

#pragma once

#include <optional>
#include <utility>

#include "Core/ProgramError.h"

// The program error that `action` raises, or none when it returns normally.
template <class Action>
std::optional<Core::ProgramError> programErrorOf(Action&& action) {
  try {
    std::forward<Action>(action)();
  } catch (const Core::ProgramError& error) {
    return error;
  }
  return std::nullopt;
}

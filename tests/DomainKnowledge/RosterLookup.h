/*
 * Lookup helpers for the roster tests: they find an entry by name, open its stats as an expected
 * kind, and reduce lists of minis to names that compare and print easily.
 */
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "DomainKnowledge/MiniRoster.h"

namespace RosterLookup {

// The entry of allEntries with that name; fails the calling test when absent.
inline const DomainKnowledge::MiniData& entryNamed(std::string_view name) {
  // The first match wins. The result refers to the roster's own element, not a copy.
  for (const auto& mini : DomainKnowledge::allEntries()) {
    if (mini.mdName == name) return mini;
  }
  throw std::logic_error("no roster entry named " + std::string(name));
}

// This overload takes pointers to minis, none of which may be null.
inline std::vector<std::string> namesOf(const DomainKnowledge::MiniRefs& minis) {
  std::vector<std::string> names;
  for (const auto* mini : minis) names.push_back(mini->mdName);
  return names;
}

inline std::vector<std::string> namesOf(const std::vector<DomainKnowledge::MiniData>& minis) {
  std::vector<std::string> names;
  for (const auto& mini : minis) names.push_back(mini.mdName);
  return names;
}

template <class Stats>
const Stats& statsOf(std::string_view name) {
  // std::get throws bad_variant_access when the entry holds another kind of stats.
  return std::get<Stats>(entryNamed(name).mdStats);
}

inline const DomainKnowledge::CombatProfile& profileOf(std::string_view name) {
  return statsOf<DomainKnowledge::CombatStats>(name).profile;
}

}  // namespace RosterLookup

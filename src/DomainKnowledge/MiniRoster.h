#pragma once

// The built-in roster of minis and the queries over it. Every list is built
// once on first use and shared read-only; the queries keep no state.

#include <cstdint>
#include <tuple>
#include <vector>

#include "Core/Types.h"
#include "DomainKnowledge/RosterTypes.h"

namespace DomainKnowledge {

// Entries of the roster itself, in roster order.
using MiniRefs = std::vector<const MiniData*>;

// The stored lists.
const std::vector<MiniData>& leaders();          // 24
const std::vector<MiniData>& troops();           // 70
const std::vector<MiniData>& nonCollectables();  // the two summoned minis

// The views.
const std::vector<MiniData>& allMinis();          // leaders, then troops
const std::vector<MiniData>& collectableMinis();  // allMinis with mdCollectable
const std::vector<MiniData>& allEntries();        // allMinis, then nonCollectables

// True when one of the entry's factions is the tag.
bool belongsTo(const MiniData& mini, Core::Tag tag);

MiniRefs minisForFaction(Core::Tag tag);    // collectable minis of the faction
MiniRefs leadersForFaction(Core::Tag tag);  // leaders of allMinis
MiniRefs troopsForFaction(Core::Tag tag);   // troops of allMinis

std::int64_t poolSize(Core::Tag tag);
std::int64_t leaderPoolSize(Core::Tag tag);
std::int64_t troopPoolSize(Core::Tag tag);

std::int64_t totalMinis();    // length of allMinis
std::int64_t totalLeaders();  // length of leaders
std::int64_t totalTroops();   // length of troops
std::int64_t totalEntries();  // length of allEntries

// The six factions in the order in which the roster groups them and every
// faction sum walks them: Alliance, Horde, Undead, Blackrock, Beast, Cenarion.
const std::vector<Core::Tag>& rosterFactionOrder();

// Faction, pool size, leader pool size, troop pool size.
using FactionCounts = std::tuple<Core::Tag, std::int64_t, std::int64_t, std::int64_t>;

// One tuple per faction, in rosterFactionOrder.
const std::vector<FactionCounts>& factionSummary();

}  // namespace DomainKnowledge

// Views of the roster and the per-faction queries over them.

#include "DomainKnowledge/MiniRoster.h"

#include <algorithm>
#include <iterator>

namespace DomainKnowledge {

namespace {

std::vector<MiniData> concatenate(const std::vector<MiniData>& front,
                                  const std::vector<MiniData>& back) {
  std::vector<MiniData> list = front;
  list.insert(list.end(), back.begin(), back.end());
  return list;
}

// Gathers pointers into source, in source order, so source must outlive the result. The callers
// here pass the static lists below, which are not changed once built.
template <class Keep>
MiniRefs select(const std::vector<MiniData>& source, Keep keep) {
  MiniRefs kept;
  for (const MiniData& mini : source) {
    if (keep(mini)) kept.push_back(&mini);
  }
  return kept;
}

// Starts from allMinis, so mdCollectable plays no part in the leader and troop pools, while
// minisForFaction does filter on it.
MiniRefs ofFactionAndType(Core::Tag tag, MiniType type) {
  return select(allMinis(),
                [&](const MiniData& mini) { return belongsTo(mini, tag) && mini.mdType == type; });
}

std::int64_t countOf(const MiniRefs& list) { return static_cast<std::int64_t>(list.size()); }

}  // namespace

const std::vector<MiniData>& allMinis() {
  static const std::vector<MiniData> list = concatenate(leaders(), troops());
  return list;
}

// Holds copies of the entries in allMinis. The same mini therefore has one address in
// minisForFaction and another in leadersForFaction or troopsForFaction, and pointers from the two
// must not be compared to tell whether the minis match.
const std::vector<MiniData>& collectableMinis() {
  static const std::vector<MiniData> list = [] {
    std::vector<MiniData> kept;
    std::copy_if(allMinis().begin(), allMinis().end(), std::back_inserter(kept),
                 [](const MiniData& mini) { return mini.mdCollectable; });
    return kept;
  }();
  return list;
}

const std::vector<MiniData>& allEntries() {
  static const std::vector<MiniData> list = concatenate(allMinis(), nonCollectables());
  return list;
}

bool belongsTo(const MiniData& mini, Core::Tag tag) {
  return std::find(mini.mdFactions.begin(), mini.mdFactions.end(), tag) != mini.mdFactions.end();
}

MiniRefs minisForFaction(Core::Tag tag) {
  return select(collectableMinis(), [&](const MiniData& mini) { return belongsTo(mini, tag); });
}

MiniRefs leadersForFaction(Core::Tag tag) { return ofFactionAndType(tag, MiniType::Leader); }

MiniRefs troopsForFaction(Core::Tag tag) { return ofFactionAndType(tag, MiniType::Troop); }

// A mini with two factions counts once under each, so the pools can add up to more than the
// roster: the six leader pools are 5 + 6 + 5 + 5 + 4 + 4 = 29, for 24 leaders.
std::int64_t poolSize(Core::Tag tag) { return countOf(minisForFaction(tag)); }
std::int64_t leaderPoolSize(Core::Tag tag) { return countOf(leadersForFaction(tag)); }
std::int64_t troopPoolSize(Core::Tag tag) { return countOf(troopsForFaction(tag)); }

std::int64_t totalMinis() { return static_cast<std::int64_t>(allMinis().size()); }
std::int64_t totalLeaders() { return static_cast<std::int64_t>(leaders().size()); }
std::int64_t totalTroops() { return static_cast<std::int64_t>(troops().size()); }
std::int64_t totalEntries() { return static_cast<std::int64_t>(allEntries().size()); }

const std::vector<Core::Tag>& rosterFactionOrder() {
  using enum Core::Tag;
  static const std::vector<Core::Tag> order = {Alliance, Horde, Undead, Blackrock, Beast, Cenarion};
  return order;
}

const std::vector<FactionCounts>& factionSummary() {
  // Each row scans the lists three times, but only on the first call. The Alliance row comes out
  // as 18 minis, 5 leaders and 13 troops.
  static const std::vector<FactionCounts> summary = [] {
    std::vector<FactionCounts> rows;
    for (Core::Tag faction : rosterFactionOrder()) {
      rows.emplace_back(faction, poolSize(faction), leaderPoolSize(faction),
                        troopPoolSize(faction));
    }
    return rows;
  }();
  return summary;
}

}  // namespace DomainKnowledge

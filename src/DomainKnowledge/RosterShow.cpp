// Printable forms of the roster records, in derived record syntax.

#include <string>
#include <string_view>
#include <variant>

#include "Core/Show.h"
#include "DomainKnowledge/RosterTypes.h"

namespace DomainKnowledge {

namespace {

// Prints either two-profile type, since both have the same four members; only the name passed in
// tells the outputs apart. Each label goes directly before its own profile.
template <class TwoBodies>
void showTwoBodies(int prec, std::string_view name, const TwoBodies& stats, std::string& out) {
  Core::VariantShow(prec, name, out)
      .arg(stats.firstLabel)
      .arg(stats.first)
      .arg(stats.secondLabel)
      .arg(stats.second)
      .done();
}

}  // namespace

void showsPrec(int prec, const CombatProfile& profile, std::string& out) {
  Core::RecordShow(prec, "CombatProfile", out)
      .field("cpHealth", profile.cpHealth)
      .field("cpDamage", profile.cpDamage)
      .field("cpDPS", profile.cpDPS)
      .field("cpAtkSpeed", profile.cpAtkSpeed)
      .field("cpRange", profile.cpRange)
      .field("cpHealing", profile.cpHealing)
      .done();
}

void showsPrec(int prec, const SplitAttack& attack, std::string& out) {
  Core::RecordShow(prec, "SplitAttack", out)
      .field("saBehaviour", attack.saBehaviour)
      .field("saLeftLabel", attack.saLeftLabel)
      .field("saLeftDmg", attack.saLeftDmg)
      .field("saLeftDPS", attack.saLeftDPS)
      .field("saRightLabel", attack.saRightLabel)
      .field("saRightDmg", attack.saRightDmg)
      .field("saRightDPS", attack.saRightDPS)
      .done();
}

// Written by position, without field names. The split is passed on even when it is absent, so both
// arguments are handed over for each mini.
void showsPrec(int prec, const CombatStats& stats, std::string& out) {
  Core::VariantShow(prec, "CombatStats", out).arg(stats.profile).arg(stats.split).done();
}

void showsPrec(int prec, const DualStats& stats, std::string& out) {
  showTwoBodies(prec, "DualStats", stats, out);
}

void showsPrec(int prec, const PhasedStats& stats, std::string& out) {
  showTwoBodies(prec, "PhasedStats", stats, out);
}

void showsPrec(int prec, const SummonerStats& stats, std::string& out) {
  Core::VariantShow(prec, "SummonerStats", out).arg(stats.summoned).done();
}

// Position alone tells these five figures apart. Absent ones are passed too, so a spell with only
// a fourth and a fifth figure does not have them taken for the first two.
void showsPrec(int prec, const SpellStats& stats, std::string& out) {
  Core::VariantShow(prec, "SpellStats", out)
      .arg(stats.first)
      .arg(stats.second)
      .arg(stats.third)
      .arg(stats.fourth)
      .arg(stats.fifth)
      .done();
}

// Adds no layer of its own: prec goes unchanged to the overload for the alternative held. Each
// alternative needs such an overload, because without one the value would convert back to
// MiniStats and this function would call itself without end.
void showsPrec(int prec, const MiniStats& stats, std::string& out) {
  std::visit([&](const auto& variant) { showsPrec(prec, variant, out); }, stats);
}

// Traits and abilities come out in the declaration order of their enumerations, not in the order
// the table lists them.
void showsPrec(int prec, const MiniData& mini, std::string& out) {
  Core::RecordShow(prec, "MiniData", out)
      .field("mdName", mini.mdName)
      .field("mdFactions", mini.mdFactions)
      .field("mdType", mini.mdType)
      .field("mdCost", mini.mdCost)
      .field("mdCollectable", mini.mdCollectable)
      .field("mdSpeed", mini.mdSpeed)
      .field("mdTags", mini.mdTags)
      .field("mdAbilities", mini.mdAbilities)
      .field("mdStats", mini.mdStats)
      .done();
}

}  // namespace DomainKnowledge

// Printable forms of the roster records, in derived record syntax.

#include <string>
#include <string_view>
#include <variant>

#include "Core/Show.h"
#include "DomainKnowledge/RosterTypes.h"

namespace DomainKnowledge {

namespace {

// A text printed as a quoted literal.
struct Quoted {
  std::string_view text;
};

void showsPrec(int, const Quoted& quoted, std::string& out) { Core::showString(quoted.text, out); }

template <class TwoBodies>
void showTwoBodies(int prec, std::string_view name, const TwoBodies& stats, std::string& out) {
  Core::VariantShow(prec, name, out)
      .arg(Quoted{stats.firstLabel})
      .arg(stats.first)
      .arg(Quoted{stats.secondLabel})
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
      .field("saLeftLabel", Quoted{attack.saLeftLabel})
      .field("saLeftDmg", attack.saLeftDmg)
      .field("saLeftDPS", attack.saLeftDPS)
      .field("saRightLabel", Quoted{attack.saRightLabel})
      .field("saRightDmg", attack.saRightDmg)
      .field("saRightDPS", attack.saRightDPS)
      .done();
}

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
  if (prec >= Core::kAppPrec) out += '(';
  out += "SummonerStats ";
  std::vector<Quoted> names;
  for (const auto& name : stats.summoned) names.push_back(Quoted{name});
  Core::showList(names, out);
  if (prec >= Core::kAppPrec) out += ')';
}

void showsPrec(int prec, const SpellStats& stats, std::string& out) {
  Core::VariantShow(prec, "SpellStats", out)
      .arg(stats.first)
      .arg(stats.second)
      .arg(stats.third)
      .arg(stats.fourth)
      .arg(stats.fifth)
      .done();
}

void showsPrec(int prec, const MiniStats& stats, std::string& out) {
  std::visit([&](const auto& variant) { showsPrec(prec, variant, out); }, stats);
}

void showsPrec(int prec, const MiniData& mini, std::string& out) {
  Core::RecordShow(prec, "MiniData", out)
      .field("mdName", Quoted{mini.mdName})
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

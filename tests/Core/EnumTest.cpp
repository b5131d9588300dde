/*
 * Checks the enumeration helpers from Core/Types.h through GoogleTest, mostly with templates that
 * take the enum type as a parameter. The Enumeration tests pin conversion, stepping, names, order
 * and the exact texts of failures. The EnumerationRun tests pin which members a run yields and
 * when it ends. Failures are captured by programErrorOf, so a raised ProgramError becomes a value
 * whose text and origin can be compared. Expected indexes count from 0, so a type with 27 members
 * has 26 as its last index.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <ranges>
#include <string>
#include <vector>

#include "Core/ProgramErrorOf.h"
#include "Core/Types.h"

using namespace Core;

namespace {

// The two ends of the 64-bit range show that an index is checked and printed at full width and
// that stepping near the ends does not wrap.
constexpr std::int64_t kMinInt = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMaxInt = std::numeric_limits<std::int64_t>::max();

// The three failures of one enumeration: texts and the shared origin record.
template <Enumerable E>
void expectFailures(const std::string& name, std::int64_t last, const std::string& file,
                    int line) {
  // Puts the type's name into each failure message, which otherwise could not tell the template's
  // instantiations apart.
  SCOPED_TRACE(name);
  // An ASSERT inside this lambda leaves the lambda only, so one missing error does not stop the
  // checks that follow. It also guards the dereferences below it, because an empty optional must
  // not be read.
  auto expectError = [&](const std::optional<ProgramError>& error, const std::string& text) {
    ASSERT_TRUE(error.has_value()) << text;
    EXPECT_EQ(std::string(error->what()), text);
    ASSERT_TRUE(error->origin().has_value());
    EXPECT_EQ(error->origin()->file, file);
    EXPECT_EQ(error->origin()->line, line);
    // The column is fixed here while file and line are parameters, so the enumerations passed in
    // must agree on it.
    EXPECT_EQ(error->origin()->column, 39);
  };
  // Stepping past either end must raise an error rather than wrap round to the other end.
  expectError(programErrorOf([] { succ(maxBound<E>()); }),
              "succ{" + name + "}: tried to take `succ' of last tag in enumeration");
  expectError(programErrorOf([] { pred(minBound<E>()); }),
              "pred{" + name + "}: tried to take `pred' of first tag in enumeration");
  // The text begins with the parenthesis that closes the one opened before the number. For Tag and
  // 27 the whole message reads: toEnum{Tag}: tag (27) is outside of enumeration's range (0,26).
  const std::string range = ") is outside of enumeration's range (0," + std::to_string(last) + ")";
  // The first two values lie just outside the range on either side. The extremes would expose a
  // narrowing before the range check: cut to 32 bits, kMinInt becomes 0 and would pass as the
  // first member.
  for (std::int64_t n : {std::int64_t{-1}, last + 1, kMaxInt, kMinInt}) {
    expectError(programErrorOf([n] { toEnum<E>(n); }),
                "toEnum{" + name + "}: tag (" + std::to_string(n) + range);
  }
  // The accepted ends complete the picture: 0 and last convert in both directions, while -1 and
  // last + 1 were refused above.
  EXPECT_EQ(fromEnum(minBound<E>()), 0);
  EXPECT_EQ(fromEnum(maxBound<E>()), last);
  EXPECT_EQ(toEnum<E>(last), maxBound<E>());
  EXPECT_EQ(toEnum<E>(0), minBound<E>());
}

// Every member prints as its own name, in index order, and converts both ways.
template <Enumerable E>
void expectMembers(const std::vector<std::string>& names) {
  // The last index plus one is the member count, for Tag 26 + 1 = 27. This has to be an ASSERT,
  // since a longer list of names would drive toEnum out of range in the loop and raise an error
  // there.
  ASSERT_EQ(static_cast<std::size_t>(fromEnum(maxBound<E>()) + 1), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    E member = toEnum<E>(static_cast<std::int64_t>(i));
    EXPECT_EQ(show(member), names[i]);
    EXPECT_EQ(fromEnum(member), static_cast<std::int64_t>(i));
    std::string enclosed;
    // Precedence 11 is the level at which the record forms of NodeMask and NodeId gain
    // parentheses. A bare member name must stay without them.
    showsPrec(11, member, enclosed);
    EXPECT_EQ(enclosed, names[i]);
  }
}

}  // namespace

// Each call gives the type's name, its last index and the origin that its errors report. Adding a
// member to one of these enums changes the last index here and the name lists further down.
TEST(Enumeration, FailureTextsAndOriginOfEveryType) {
  expectFailures<EpicCoreBaseline>("EpicCoreBaseline", 1, "src\\Core\\Defaults", 113);
  expectFailures<GRIDRarity>("GRIDRarity", 3, "src\\Core\\Defaults", 145);
  expectFailures<MoveSpeed>("MoveSpeed", 4, "src\\Core\\Types", 208);
  expectFailures<Tag>("Tag", 26, "src\\Core\\Types", 284);
  expectFailures<Ability>("Ability", 36, "src\\Core\\Types", 320);
  expectFailures<TomeTier>("TomeTier", 3, "src\\Core\\Types", 337);
  expectFailures<SlotTier>("SlotTier", 3, "src\\Core\\Types", 537);
  expectFailures<SlotGroup>("SlotGroup", 2, "src\\Core\\Types", 546);
}

// The returned text starts with the number itself, without the opening parenthesis, because the
// caller's message supplies that. A negative number gets no parentheses of its own, even at the
// lowest 64-bit value.
TEST(Enumeration, RangeTextWritesTheNumberPlainly) {
  EXPECT_EQ(positionRangeText<Tag>(-1), "-1) is outside of enumeration's range (0,26)");
  EXPECT_EQ(positionRangeText<GRIDRarity>(4), "4) is outside of enumeration's range (0,3)");
  EXPECT_EQ(positionRangeText<Ability>(kMinInt),
            "-9223372036854775808) is outside of enumeration's range (0,36)");
  EXPECT_EQ(positionRangeText<EpicCoreBaseline>(2),
            "2) is outside of enumeration's range (0,1)");
}

// The position in each list is the expected index, so the order of the strings matters as much as
// their spelling. In the Tag list, Beast is the sixth entry and must therefore convert to 5.
TEST(Enumeration, MembersInDeclarationOrderWithTheirNames) {
  expectMembers<EpicCoreBaseline>({"ECDailyOffers", "ECStoreExchange"});
  expectMembers<GRIDRarity>({"GRIDCommon", "GRIDUncommon", "GRIDRare", "GRIDEpic"});
  expectMembers<MoveSpeed>({"MSStationary", "MSSlow", "MSMedium", "MSMedFast", "MSFast"});
  expectMembers<Tag>({"Alliance",  "Horde",     "Blackrock", "Undead",    "Cenarion",
                      "Beast",     "Melee",     "Ranged",    "Flying",    "Tank",
                      "Healer",    "Siege",     "Squad",     "Armored",   "Elemental",
                      "Resistant", "Stealth",   "Unbound",   "Miner",     "Fast",
                      "Cycle",     "AoE",       "Summoner",  "Poisonous", "Spell",
                      "OneTarget", "SiegeDamage"});
  // There are 37 names for indexes 0 to 36. Inserting one in the middle shifts the index of each
  // name after it.
  expectMembers<Ability>(
      {"Bombard",       "Cannibalize",  "Bloodlust",         "Rebirth",      "Longshot",
       "Haunt",         "Hook",         "Dismounts",         "Eclipse",      "Ambush",
       "Nullify",       "Detect",       "Fury",              "Charge",       "Carrion",
       "Hatching",      "Surge",        "MakGora",           "CheapShot",    "Possession",
       "DeployStun",    "AttackStun",   "AttackRoot",        "PercentDamage",
       "FieryWeaponEnchant",            "Frost",             "Revive",       "Vulnerable",
       "BlastWave",     "Tranquility",  "Brambles",          "SafeArbor",    "Braze",
       "EmeraldDream",  "SeedsOfProtection",                 "EarthAndMoon", "HealSquadmate"});
  expectMembers<TomeTier>({"Modest", "Major", "Mega", "Mythic"});
  expectMembers<SlotTier>({"Bronze", "Silver", "Gold", "Diamond"});
  expectMembers<SlotGroup>({"LeaderSlot", "TopSlot", "BottomSlot"});
}

// The enumerators of the C++ declarations sit at the indexes that the name
// tables give, so no enumerator prints under another member's name.
template <Enumerable E>
void expectDeclaredAtTheirIndexes(const std::vector<E>& declared) {
  // The loop runs over the list given by the test, so a list that is too short would leave
  // enumerators unchecked without any failure. Comparing the sizes first rules that out.
  ASSERT_EQ(declared.size(), EnumInfo<E>::names.size());
  for (std::size_t i = 0; i < declared.size(); ++i) {
    // On a mismatch the message shows the name that the enumerator really prints, which points to
    // the swapped entry.
    EXPECT_EQ(fromEnum(declared[i]), static_cast<std::int64_t>(i)) << show(declared[i]);
  }
}

// expectMembers starts from indexes and would not notice an enumerator declared in the wrong
// place, because it never mentions one. Here the enumerators themselves are written out, so
// declaration and name table are tied together.
TEST(Enumeration, EnumeratorsMatchTheirNames) {
  {
    using enum Tag;
    expectDeclaredAtTheirIndexes<Tag>(
        {Alliance, Horde,   Blackrock, Undead,    Cenarion, Beast,    Melee,
         Ranged,   Flying,  Tank,      Healer,    Siege,    Squad,    Armored,
         Elemental, Resistant, Stealth, Unbound,  Miner,    Fast,     Cycle,
         AoE,      Summoner, Poisonous, Spell,    OneTarget, SiegeDamage});
  }
  {
    using enum Ability;
    expectDeclaredAtTheirIndexes<Ability>(
        {Bombard,      Cannibalize,  Bloodlust,     Rebirth,       Longshot,   Haunt,
         Hook,         Dismounts,    Eclipse,       Ambush,        Nullify,    Detect,
         Fury,         Charge,       Carrion,       Hatching,      Surge,      MakGora,
         CheapShot,    Possession,   DeployStun,    AttackStun,    AttackRoot, PercentDamage,
         FieryWeaponEnchant, Frost,  Revive,        Vulnerable,    BlastWave,  Tranquility,
         Brambles,     SafeArbor,    Braze,         EmeraldDream,  SeedsOfProtection,
         EarthAndMoon, HealSquadmate});
  }
  using enum MoveSpeed;
  expectDeclaredAtTheirIndexes<MoveSpeed>({MSStationary, MSSlow, MSMedium, MSMedFast, MSFast});
  using enum GRIDRarity;
  expectDeclaredAtTheirIndexes<GRIDRarity>({GRIDCommon, GRIDUncommon, GRIDRare, GRIDEpic});
  using enum EpicCoreBaseline;
  expectDeclaredAtTheirIndexes<EpicCoreBaseline>({ECDailyOffers, ECStoreExchange});
  using enum TomeTier;
  expectDeclaredAtTheirIndexes<TomeTier>({Modest, Major, Mega, Mythic});
  using enum SlotTier;
  expectDeclaredAtTheirIndexes<SlotTier>({Bronze, Silver, Gold, Diamond});
  using enum SlotGroup;
  expectDeclaredAtTheirIndexes<SlotGroup>({LeaderSlot, TopSlot, BottomSlot});
  // The last members are printed directly, where a shift between enumerators and names would show.
  // UnlockMode is checked by hand because it is not Enumerable and the helper template would
  // reject it.
  EXPECT_EQ(show(Tag::SiegeDamage), "SiegeDamage");
  EXPECT_EQ(show(Ability::HealSquadmate), "HealSquadmate");
  EXPECT_EQ(show(UnlockMode::AllParents), "AllParents");
}

// The pairs mix the first, middle and last steps of several types. Beast is 5 and Melee is 6, so
// succ and pred between them must undo each other, and the numeric conversions at the end confirm
// both indexes.
TEST(Enumeration, SteppingWithinTheEnds) {
  EXPECT_EQ(succ(EpicCoreBaseline::ECDailyOffers), EpicCoreBaseline::ECStoreExchange);
  EXPECT_EQ(pred(EpicCoreBaseline::ECStoreExchange), EpicCoreBaseline::ECDailyOffers);
  EXPECT_EQ(pred(GRIDRarity::GRIDUncommon), GRIDRarity::GRIDCommon);
  EXPECT_EQ(succ(Tag::Beast), Tag::Melee);
  EXPECT_EQ(pred(Tag::Melee), Tag::Beast);
  EXPECT_EQ(succ(Tag::OneTarget), Tag::SiegeDamage);
  EXPECT_EQ(succ(Ability::EarthAndMoon), Ability::HealSquadmate);
  EXPECT_EQ(succ(MoveSpeed::MSMedFast), MoveSpeed::MSFast);
  EXPECT_EQ(pred(SlotGroup::TopSlot), SlotGroup::LeaderSlot);
  EXPECT_EQ(toEnum<Tag>(6), Tag::Melee);
  EXPECT_EQ(fromEnum(Tag::Beast), 5);
}

// Comparison follows the index and not the spelling: GRIDRare sorts below GRIDEpic although its
// name comes later in the alphabet. std::max relies on the same order.
TEST(Enumeration, OrderIsDeclarationOrder) {
  EXPECT_LT(Tag::Alliance, Tag::Horde);
  EXPECT_LT(Tag::Beast, Tag::Melee);
  EXPECT_LT(GRIDRarity::GRIDCommon, GRIDRarity::GRIDUncommon);
  EXPECT_LT(GRIDRarity::GRIDRare, GRIDRarity::GRIDEpic);
  EXPECT_EQ(std::max(GRIDRarity::GRIDRare, GRIDRarity::GRIDUncommon), GRIDRarity::GRIDRare);
  EXPECT_EQ(EpicCoreBaseline::ECStoreExchange <=> EpicCoreBaseline::ECDailyOffers,
            std::strong_ordering::greater);
  EXPECT_EQ(std::max(SlotTier::Gold, SlotTier::Silver), SlotTier::Gold);
  EXPECT_LT(UnlockMode::AnyParent, UnlockMode::AllParents);
}

TEST(Enumeration, UnlockModeHasNamesButNoStepping) {
  // Checked at compile time: the type can be shown, but templates constrained by Enumerable do not
  // accept it. Giving it stepping would break the build here.
  static_assert(NamedEnum<UnlockMode> && !Enumerable<UnlockMode>);
  EXPECT_EQ(show(UnlockMode::AnyParent), "AnyParent");
  EXPECT_EQ(show(UnlockMode::AllParents), "AllParents");
}

// In the three-argument form the step is the second member's index minus the first's, and the run
// stops before it would pass the limit. Bronze, Gold to Diamond has step 2 and limit 3, so it
// yields 0 and 2 and stops before 4. Without a stated limit the run goes to the end of the
// enumeration in the direction of the step.
TEST(EnumerationRun, FiniteRuns) {
  using enum SlotTier;
  struct Case {
    const char* what;
    EnumRun<SlotTier> run;
    std::vector<SlotTier> members;
  } cases[] = {
      {"from Gold", enumFrom(Gold), {Gold, Diamond}},
      {"from Diamond", enumFrom(Diamond), {Diamond}},
      {"Silver to Silver", enumFromTo(Silver, Silver), {Silver}},
      {"Gold to Silver", enumFromTo(Gold, Silver), {}},
      {"Bronze, Silver on", enumFromThen(Bronze, Silver), {Bronze, Silver, Gold, Diamond}},
      {"Bronze, Gold on", enumFromThen(Bronze, Gold), {Bronze, Gold}},
      {"Diamond, Gold on", enumFromThen(Diamond, Gold), {Diamond, Gold, Silver, Bronze}},
      {"Diamond, Silver on", enumFromThen(Diamond, Silver), {Diamond, Silver}},
      {"Bronze, Gold to Diamond", enumFromThenTo(Bronze, Gold, Diamond), {Bronze, Gold}},
      {"Bronze, Gold to Silver", enumFromThenTo(Bronze, Gold, Silver), {Bronze}},
      {"Silver, Diamond to Bronze", enumFromThenTo(Silver, Diamond, Bronze), {}},
      {"Diamond, Silver to Bronze", enumFromThenTo(Diamond, Silver, Bronze), {Diamond, Silver}},
      {"Diamond, Bronze to Silver", enumFromThenTo(Diamond, Bronze, Silver), {Diamond}},
      {"Silver, Bronze to Gold", enumFromThenTo(Silver, Bronze, Gold), {}},
      {"Gold, Gold to Silver", enumFromThenTo(Gold, Gold, Silver), {}},
  };
  // Gold, Gold to Silver has step 0 but starts at 2, already above its limit of 1. It is therefore
  // empty and not endless, which the second check confirms.
  for (const auto& c : cases) {
    EXPECT_EQ(c.run.toVector(), c.members) << c.what;
    EXPECT_FALSE(c.run.endless()) << c.what;
  }
}

TEST(EnumerationRun, RunsOverOtherTypes) {
  using enum Tag;
  EXPECT_EQ(enumFromTo(Alliance, Beast).toVector(),
            (std::vector<Tag>{Alliance, Horde, Blackrock, Undead, Cenarion, Beast}));
  EXPECT_EQ(enumFrom(Alliance).toVector().size(), 27u);
  // Step 2 from index 0 lands exactly on 26, so the last member is included and the run has 14
  // members.
  EXPECT_EQ(enumFromThen(Alliance, Blackrock).toVector(),
            (std::vector<Tag>{Alliance, Blackrock, Cenarion, Melee, Flying, Healer, Squad,
                              Elemental, Stealth, Miner, Cycle, Summoner, Spell, SiegeDamage}));
  // The second member lies one below the first, so the run goes down from 26 to 0 and has 27
  // members.
  std::vector<Tag> down = enumFromThen(SiegeDamage, OneTarget).toVector();
  ASSERT_EQ(down.size(), 27u);
  EXPECT_EQ(down.front(), SiegeDamage);
  EXPECT_EQ(down.back(), Alliance);
  // Melee is 6 and Tank is 9, giving 6, 9, 12, 15, 18, 21 and 24. The next would be 27, beyond the
  // limit of 26.
  EXPECT_EQ(enumFromThenTo(Melee, Tank, SiegeDamage).toVector(),
            (std::vector<Tag>{Melee, Tank, Squad, Resistant, Miner, AoE, Spell}));
  EXPECT_EQ(enumFrom(Ability::HealSquadmate).toVector(),
            std::vector<Ability>{Ability::HealSquadmate});
  EXPECT_EQ(enumFromThen(SlotGroup::BottomSlot, SlotGroup::LeaderSlot).toVector(),
            (std::vector<SlotGroup>{SlotGroup::BottomSlot, SlotGroup::LeaderSlot}));
  EXPECT_EQ(enumFromThenTo(GRIDRarity::GRIDCommon, GRIDRarity::GRIDRare, GRIDRarity::GRIDEpic)
                .toVector(),
            (std::vector<GRIDRarity>{GRIDRarity::GRIDCommon, GRIDRarity::GRIDRare}));
  // The limit equals the start, so the first member is still yielded and the second, at index 1,
  // is already too far.
  EXPECT_EQ(enumFromThenTo(GRIDRarity::GRIDCommon, GRIDRarity::GRIDUncommon,
                           GRIDRarity::GRIDCommon)
                .toVector(),
            std::vector<GRIDRarity>{GRIDRarity::GRIDCommon});
  EXPECT_EQ(enumFromThen(MoveSpeed::MSFast, MoveSpeed::MSMedFast).toVector().size(), 5u);
  EXPECT_EQ(enumFromTo(MoveSpeed::MSMedFast, MoveSpeed::MSFast).toVector(),
            (std::vector<MoveSpeed>{MoveSpeed::MSMedFast, MoveSpeed::MSFast}));
  EXPECT_EQ(enumFrom(TomeTier::Mythic).toVector(), std::vector<TomeTier>{TomeTier::Mythic});
  EXPECT_EQ(enumFrom(EpicCoreBaseline::ECDailyOffers).toVector().size(), 2u);
}

// A step of 0 never moves past the limit, so the run repeats its first member for ever, even when
// the limit equals the start. Such a run can only be read in part, by take or through a view that
// stops.
TEST(EnumerationRun, ZeroStepRunsAreEndlessAndReadOnDemand) {
  using enum SlotTier;
  const std::vector<SlotTier> threeSilver{Silver, Silver, Silver};
  for (const auto& run : {enumFromThen(Silver, Silver), enumFromThenTo(Silver, Silver, Gold),
                          enumFromThenTo(Silver, Silver, Silver)}) {
    EXPECT_TRUE(run.endless());
    EXPECT_EQ(run.take(3), threeSilver);
    std::vector<SlotTier> viaView;
    // This loop ends only because members are produced as they are asked for. Building the run
    // first would never finish.
    for (SlotTier t : run | std::views::take(3)) viaView.push_back(t);
    EXPECT_EQ(viaView, threeSilver);
  }
  // The count asked for exceeds the four members of the type, so take must not be capped by the
  // size of the enumeration.
  EXPECT_EQ(enumFromThenTo(Gold, Gold, Diamond).take(1000).size(), 1000u);
}

TEST(EnumerationRun, EndlessRunCannotBeCollectedWhole) {
  // Collecting this run would grow a vector without limit, so toVector raises an error that names
  // the type instead.
  auto error = programErrorOf([] { enumFromThen(Tag::Horde, Tag::Horde).toVector(); });
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(std::string(error->what()), "toVector{Tag}: the run repeats one member without end");
}

TEST(EnumerationRun, IsAnInputRangeOfMembers) {
  // Being a view lets a run be piped into std::views::take as a temporary: the adaptor then holds
  // the run itself, and nothing dangles during the loop.
  static_assert(std::ranges::input_range<EnumRun<Tag>>);
  static_assert(std::ranges::view<EnumRun<Tag>>);
  std::vector<Tag> firstTwo;
  for (Tag t : enumFrom(Tag::Alliance) | std::views::take(2)) firstTwo.push_back(t);
  EXPECT_EQ(firstTwo, (std::vector<Tag>{Tag::Alliance, Tag::Horde}));
}

// The arguments are the start index, the step and the limit. A limit outside the members is cut to
// them, so 2, 1, 100 yields only 2 and 3, whereas a start outside them gives an empty run.
TEST(EnumerationRun, ARunBuiltDirectlyStaysWithinTheMembers) {
  using enum GRIDRarity;
  EXPECT_EQ(EnumRun<GRIDRarity>(2, 1, 100).toVector(),
            (std::vector<GRIDRarity>{GRIDRare, GRIDEpic}));
  EXPECT_EQ(EnumRun<GRIDRarity>(1, -1, -100).toVector(),
            (std::vector<GRIDRarity>{GRIDUncommon, GRIDCommon}));
  EXPECT_TRUE(EnumRun<GRIDRarity>(-1, 1, 3).toVector().empty());
  // Adding this step to 3 would overflow 64 bits, so the run has to recognise that no further
  // member fits without computing the sum.
  EXPECT_EQ(EnumRun<GRIDRarity>(3, kMaxInt, kMaxInt).toVector(),
            std::vector<GRIDRarity>{GRIDEpic});
  EXPECT_EQ(EnumRun<GRIDRarity>(0, kMinInt, kMinInt).toVector(),
            std::vector<GRIDRarity>{GRIDCommon});
}

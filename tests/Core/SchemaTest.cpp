// The schema modules Core.Types and Core.Defaults, loaded by GHC's
// interpreter, print every value exactly as the program does.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Config/GhcPaths.h"
#include "Core/Defaults.h"
#include "Core/ProgramError.h"
#include "Core/Types.h"
#include "Platform/Subprocess.h"

namespace {

using namespace Core;

// One value written twice, once in each language. In failureCases haskell is an action that prints
// by itself, so ghcCommand passes it on unwrapped; in the other groups it is a value for show.
struct SchemaCase {
  std::string haskell;   // an expression in scope of Core.Types and Core.Defaults
  std::string expected;  // the program's printable form of the same value
};

// Collects the enum's values from minBound to its end, as the open Haskell range [minBound ..]
// does. The vector makes them printable as a list.
template <class E>
std::vector<E> allOf() {
  return enumFrom(minBound<E>()).toVector();
}

// Prints the value as the argument of Just, where forms that need it gain parentheses: ratio(-1,
// 5) gives Just ((-1) % 5).
template <class T>
std::string showJust(const T& value) {
  return show(std::optional<T>(value));
}

// Pairs the valuation functions with the same calls in Haskell. The arguments stand both in the
// expression text and in the C++ call, so a change to one needs the same change in the other.
std::vector<SchemaCase> valuationCases() {
  std::vector<Rational> starTomes;
  // Troop is the outer loop since in the comprehension the last generator, l, varies fastest;
  // swapping the loops would reorder the printed list.
  for (GRIDRarity troop : allOf<GRIDRarity>()) {
    for (GRIDRarity leader : allOf<GRIDRarity>())
      starTomes.push_back(starTomeGoldValue(troop, leader));
  }
  std::vector<Rational> tomes, gems, pages, tomeXP, gemXP, troops, leaders;
  std::vector<std::int64_t> pageCounts;
  for (TomeTier tier : allOf<TomeTier>()) {
    tomes.push_back(tomeGoldValue(ratio(3, 7), tier, 17, ratio(-2, 3)));
    gems.push_back(gemGoldValue(20, tier, -5));
    pageCounts.push_back(tomePageCount(tier));
    tomeXP.push_back(tomeXPAtCL50(tier));
    gemXP.push_back(gemXPAtCL50(tier));
  }
  for (GRIDRarity rarity : allOf<GRIDRarity>()) {
    troops.push_back(troopChoiceGoldValue(rarity));
    leaders.push_back(leaderChoiceGoldValue(rarity));
  }
  std::vector<Rational> epicCores;
  for (EpicCoreBaseline baseline : allOf<EpicCoreBaseline>()) {
    epicCores.push_back(epicCoreGoldValue(baseline));
  }
  // Matches maxBound of Haskell's Int on a 64-bit GHC. The cases at both ends of the range compare
  // what the two sides do where level arithmetic can reach the limits.
  const std::int64_t maxLevel = std::numeric_limits<std::int64_t>::max();
  return {
      {"defaultWeightMap 50", show(defaultWeightMap(50))},
      {"defaultWeightMap (-3)", show(defaultWeightMap(-3))},
      {"defaultWeightMap maxBound", show(defaultWeightMap(maxLevel))},
      {"starTomeGoldValue GRIDRare GRIDEpic",
       show(starTomeGoldValue(GRIDRarity::GRIDRare, GRIDRarity::GRIDEpic))},
      {"[starTomeGoldValue t l | t <- [minBound ..], l <- [minBound ..]]", show(starTomes)},
      {"tomeGoldValue 20 Mythic 50 1", show(tomeGoldValue(20, TomeTier::Mythic, 50, 1))},
      {"[tomeGoldValue (3 % 7) t 17 ((-2) % 3) | t <- [Modest ..]]", show(tomes)},
      {"[gemGoldValue 20 t (-5) | t <- [Modest ..]]", show(gems)},
      {"tomeXPAtCL Modest maxBound", show(tomeXPAtCL(TomeTier::Modest, maxLevel))},
      {"tomeXPAtCL Mythic minBound",
       show(tomeXPAtCL(TomeTier::Mythic, std::numeric_limits<std::int64_t>::min()))},
      {"map tomePageCount [Modest ..]", show(pageCounts)},
      {"map tomeXPAtCL50 [Modest ..]", show(tomeXP)},
      {"map gemXPAtCL50 [Modest ..]", show(gemXP)},
      {"map troopChoiceGoldValue [GRIDCommon ..]", show(troops)},
      {"map leaderChoiceGoldValue [GRIDCommon ..]", show(leaders)},
      {"map epicCoreGoldValue [ECDailyOffers ..]", show(epicCores)},
      {"[coinsGoldValue, arcEnergyGoldValue, rareCoreGoldValue, xpCoefficientDefault]",
       show(std::vector<Rational>{coinsGoldValue(), arcEnergyGoldValue(), rareCoreGoldValue(),
                                  xpCoefficientDefault()})},
      {"rareOMaticDefault arcEnergyGoldValue rareCoreGoldValue",
       show(rareOMaticDefault(arcEnergyGoldValue(), rareCoreGoldValue()))},
      {"rareOMaticDefault ((-1) % 5) 0", show(rareOMaticDefault(ratio(-1, 5), 0))},
  };
}

// Compares enum order and ranges. The open ranges must stop at the last value, and a stepped range
// takes its step from its first two values: [MSFast, MSMedFast ..] starts at the top, since succ
// MSFast fails, and so walks downwards.
std::vector<SchemaCase> enumerationCases() {
  return {
      {"[Alliance ..]", show(allOf<Tag>())},
      {"[minBound .. maxBound :: Ability]", show(allOf<Ability>())},
      {"[MSStationary ..]", show(allOf<MoveSpeed>())},
      {"[Modest ..]", show(allOf<TomeTier>())},
      {"[Bronze ..]", show(allOf<SlotTier>())},
      {"[LeaderSlot ..]", show(allOf<SlotGroup>())},
      {"[GRIDCommon ..]", show(allOf<GRIDRarity>())},
      {"[ECDailyOffers ..]", show(allOf<EpicCoreBaseline>())},
      {"[AnyParent, AllParents]",
       show(std::vector<UnlockMode>{UnlockMode::AnyParent, UnlockMode::AllParents})},
      {"[Alliance, Blackrock ..]", show(enumFromThen(Tag::Alliance, Tag::Blackrock).toVector())},
      {"[Melee, Tank .. SiegeDamage]",
       show(enumFromThenTo(Tag::Melee, Tag::Tank, Tag::SiegeDamage).toVector())},
      {"[MSFast, MSMedFast ..]",
       show(enumFromThen(MoveSpeed::MSFast, MoveSpeed::MSMedFast).toVector())},
      {"[fromEnum GRIDEpic, fromEnum (minBound :: Tag), fromEnum (maxBound :: Ability)]",
       show(std::vector<std::int64_t>{fromEnum(GRIDRarity::GRIDEpic), fromEnum(minBound<Tag>()),
                                      fromEnum(maxBound<Ability>())})},
      {"Just GRIDRare", showJust(GRIDRarity::GRIDRare)},
  };
}

std::vector<SchemaCase> recordCases() {
  // Built from the inside out, in the same nesting as the Haskell expression below. Printing
  // follows key order, not insertion order, so Coins comes before ArcEnergy though it goes in
  // last.
  WeightMap twoEntries =
      insertWeight(Coins, Weight{1}, insertWeight(ArcEnergy, Weight{ratio(1, 5)}, WeightMap{}));
  // A tome sorts before Coins, so this late insertion becomes the first entry.
  WeightMap withTome = insertWeight(Tome(TomeTier::Mega, FactionFlavour(Tag::Cenarion)),
                                    Weight{ratio(1, 2)}, twoEntries);
  // ratio and Haskell's % must both reduce: 6 % 4 prints as 3 % 2 and 7692 % 100 as 1923 % 25.
  // Budget{4294967295u} equals Budget maxBound only while the Haskell budget is an unsigned 32-bit
  // number.
  return {
      {"(-1) % 5 :: Rational", show(ratio(-1, 5))},
      {"Just ((-1) % 5 :: Rational)", showJust(ratio(-1, 5))},
      {"Weight ((-1) % 5)", show(Weight{ratio(-1, 5)})},
      {"[Weight 0, Weight (6 % 4), Weight (7692 % 100)]",
       show(std::vector<Weight>{Weight{0}, Weight{ratio(6, 4)}, Weight{ratio(7692, 100)}})},
      {"Just (Weight (1 % 5))", showJust(Weight{ratio(1, 5)})},
      {"Score 2500", show(Score{2500})},
      {"Efficiency (3 % 40)", show(Efficiency{ratio(3, 40)})},
      {"Budget maxBound", show(Budget{4294967295u})},
      {"[NodeMask 262143, NodeMask 2147483648, emptyMask]",
       show(std::vector<NodeMask>{NodeMask{262143}, NodeMask{2147483648u}, emptyMask})},
      {"[NodeId 1, NodeId 17]", show(std::vector<NodeId>{NodeId{1}, NodeId{17}})},
      {"(TicketCost 15000, RewardQty 2)", show(std::pair{TicketCost{15000}, RewardQty{2}})},
      {"Just (Row 0)", showJust(Row{0})},
      {"Just (NodePosition (Row 2) (Col 3))", showJust(NodePosition{Row{2}, Col{3}})},
      {"Just (ArmySlot Bronze LeaderSlot Alliance)",
       showJust(ArmySlot{SlotTier::Bronze, SlotGroup::LeaderSlot, Tag::Alliance})},
      {"[Tome Mythic (FactionFlavour Undead), Tome Modest LeaderFlavour, TinkersGem Mega, Coins]",
       show(std::vector<RewardCategory>{Tome(TomeTier::Mythic, FactionFlavour(Tag::Undead)),
                                        Tome(TomeTier::Modest, LeaderFlavour),
                                        TinkersGem(TomeTier::Mega), Coins})},
      {"[Just (TinkersGem Mega), Just StarTome, Just (Tome Major GenericFlavour)]",
       show(std::vector<std::optional<RewardCategory>>{TinkersGem(TomeTier::Mega), StarTome,
                                                       Tome(TomeTier::Major, GenericFlavour)})},
      {"Just (FactionFlavour Beast)", showJust(FactionFlavour(Tag::Beast))},
      {"Just emptyWeightMap", showJust(WeightMap{})},
      {"insertWeight Coins 1 (insertWeight ArcEnergy (Weight (1 % 5)) emptyWeightMap)",
       show(twoEntries)},
      {"insertWeight (Tome Mega (FactionFlavour Cenarion)) (Weight (1 % 2)) "
       "(insertWeight Coins 1 (insertWeight ArcEnergy (Weight (1 % 5)) emptyWeightMap))",
       show(withTome)},
  };
}

// The small operations of Core.Types agree with the program's.
std::vector<SchemaCase> vocabularyCases() {
  // All 32 bits set, the counterpart of NodeMask maxBound.
  const NodeMask full{0xFFFFFFFFu};
  // Many cases sit on a boundary. Ids 32 and 40 lie past the last bit, 31, where a plain C++ shift
  // of a 32-bit value is undefined, so the mask functions need a defined answer that agrees with
  // Haskell's. A cost of 500 against a budget of 500 is the exact fit, and 501 is one too many for
  // an unsigned subtraction. maskUnion of 1 and 6 gives 7, and maskIntersect of 7 and 12 gives 4.
  return {
      {"[singletonMask (NodeId 31), singletonMask (NodeId 32), maskInsert (NodeId 40) (NodeMask "
       "5), "
       "maskUnion (NodeMask 1) (NodeMask 6), maskIntersect (NodeMask 7) (NodeMask 12), "
       "maskUnionList [], maskRepeat (1000000 :: Int) (NodeMask 5)]",
       show(std::vector<NodeMask>{singletonMask(NodeId{31}), singletonMask(NodeId{32}),
                                  maskInsert(NodeId{40}, NodeMask{5}),
                                  maskUnion(NodeMask{1}, NodeMask{6}),
                                  maskIntersect(NodeMask{7}, NodeMask{12}), maskUnionList({}),
                                  maskRepeat(1000000, NodeMask{5})})},
      {"[maskMember (NodeId 40) (NodeMask maxBound), maskMember (NodeId 31) (NodeMask maxBound)]",
       show(std::vector<bool>{maskMember(NodeId{40}, full), maskMember(NodeId{31}, full)})},
      {"[nodeCount emptyMask, nodeCount (NodeMask maxBound)]",
       show(std::vector<std::int64_t>{nodeCount(emptyMask), nodeCount(full)})},
      {"[subtractCost (Budget 500) (TicketCost 500), subtractCost (Budget 500) (TicketCost 501), "
       "subtractCost (Budget 67251) (TicketCost 15000)]",
       show(std::vector<std::optional<Budget>>{subtractCost(Budget{500}, TicketCost{500}),
                                               subtractCost(Budget{500}, TicketCost{501}),
                                               subtractCost(Budget{67251}, TicketCost{15000})})},
      {"[canAfford (Budget 65535) (TicketCost 65535), canAfford (Budget 100) (TicketCost 101)]",
       show(std::vector<bool>{canAfford(Budget{65535}, TicketCost{65535}),
                              canAfford(Budget{100}, TicketCost{101})})},
      {"map (rowWidth . Row) [0, 1, 2, 255]",
       show(std::vector<std::uint8_t>{rowWidth(Row{0}), rowWidth(Row{1}), rowWidth(Row{2}),
                                      rowWidth(Row{255})})},
      {"[ticketsPerAE, maxXPLevel, maxBonusLevelsSlot, maxBonusLevelsRarity, "
       "maxBonusLevelsTalents, absoluteMaxLevel]",
       show(std::vector<std::uint8_t>{ticketsPerAE, maxXPLevel, maxBonusLevelsSlot,
                                      maxBonusLevelsRarity, maxBonusLevelsTalents,
                                      absoluteMaxLevel})},
      {"map slotBonusLevels [Bronze ..]",
       show(std::vector<std::uint8_t>{
           slotBonusLevels(SlotTier::Bronze), slotBonusLevels(SlotTier::Silver),
           slotBonusLevels(SlotTier::Gold), slotBonusLevels(SlotTier::Diamond)})},
      {"[f t | f <- [isFactionTag, isCommonTag, isRoleTag], t <- [Beast, Melee]]",
       show(std::vector<bool>{isFactionTag(Tag::Beast), isFactionTag(Tag::Melee),
                              isCommonTag(Tag::Beast), isCommonTag(Tag::Melee),
                              isRoleTag(Tag::Beast), isRoleTag(Tag::Melee)})},
      {"Set.toList (factionTags (Set.fromList [Melee, Horde, Flying, Alliance]))",
       [] {
         // The tags go in unordered and come out in tag order. They are copied to a vector because
         // a set prints as fromList [...], while Set.toList yields a plain list.
         std::set<Tag> kept = factionTags({Tag::Melee, Tag::Horde, Tag::Flying, Tag::Alliance});
         return show(std::vector<Tag>(kept.begin(), kept.end()));
       }()},
      {"[f c | f <- [isTome, isTinkersGem, isLFReward], c <- [Tome Mega LeaderFlavour, "
       "TinkersGem Modest, EpicCore, StarTome]]",
       [] {
         std::vector<bool> answers;
         // Predicate outside, category inside, as in the comprehension: 3 predicates times 4
         // categories give 12 answers. The braced list compiles only while the three functions
         // share one signature.
         for (auto f : {isTome, isTinkersGem, isLFReward}) {
           for (const RewardCategory& c : {Tome(TomeTier::Mega, LeaderFlavour),
                                           TinkersGem(TomeTier::Modest), EpicCore, StarTome}) {
             answers.push_back(f(c));
           }
         }
         return show(answers);
       }()},
      {"(tomeTier (Tome Mega LeaderFlavour), tomeTier (TinkersGem Mega))",
       show(std::pair{tomeTier(Tome(TomeTier::Mega, LeaderFlavour)),
                      tomeTier(TinkersGem(TomeTier::Mega))})},
      {"(tomeFlavour (Tome Major (FactionFlavour Horde)), tomeFlavour Coins)",
       show(std::pair{tomeFlavour(Tome(TomeTier::Major, FactionFlavour(Tag::Horde))),
                      tomeFlavour(Coins)})},
      {"lookupWeight (TinkersGem Major) (insertWeight (TinkersGem Modest) 5 emptyWeightMap)",
       show(lookupWeight(TinkersGem(TomeTier::Major),
                         insertWeight(TinkersGem(TomeTier::Modest), Weight{5}, WeightMap{})))},
      {"[Weight (1 % 2) + 1, Weight (1 % 3) * 3 - 2, negate (Weight (1 % 5)), "
       "abs (Weight ((-1) % 2)), signum (Weight ((-3) % 7))]",
       show(std::vector<Weight>{Weight{ratio(1, 2)} + Weight{1},
                                Weight{ratio(1, 3)} * Weight{3} - Weight{2}, -Weight{ratio(1, 5)},
                                abs(Weight{ratio(-1, 2)}), signum(Weight{ratio(-3, 7)})})},
  };
}

// The failure text of a stepping operation and where it was raised, as
// "text @ src/Core/Types.hs:284:39".
std::string failureOf(const std::function<void()>& step) {
  // Runs the step and turns its ProgramError into one line that can be compared with the helper's
  // output. An exception of another type passes through and fails the test.
  try {
    step();
  } catch (const ProgramError& e) {
    std::string site = "?";
    if (e.origin()) {
      // The origin's file carries no extension, so .hs is added below. Backslashes become slashes
      // to match the path GHC reports: src\Core\Types with 284 and 39 becomes
      // src/Core/Types.hs:284:39.
      std::string file = e.origin()->file;
      for (char& c : file) {
        if (c == '\\') c = '/';
      }
      site = file + ".hs:" + std::to_string(e.origin()->line) + ":" +
             std::to_string(e.origin()->column);
    }
    return std::string(e.what()) + " @ " + site;
  }
  // The same words as kFailureHelper prints, so a step that fails on one side only shows as a
  // mismatch.
  return "no failure";
}

// Steps past either end of an enum or converts a number outside it. The comparison covers the
// message and also the line and column in the Haskell source, so an edit that moves those lines
// must be followed by the origins recorded on the C++ side.
std::vector<SchemaCase> failureCases() {
  return {
      {"failure (succ GRIDEpic)", failureOf([] { succ(GRIDRarity::GRIDEpic); })},
      {"failure (pred ECDailyOffers)", failureOf([] { pred(EpicCoreBaseline::ECDailyOffers); })},
      {"failure (toEnum (-1) :: GRIDRarity)", failureOf([] { toEnum<GRIDRarity>(-1); })},
      {"failure (toEnum 2 :: EpicCoreBaseline)", failureOf([] { toEnum<EpicCoreBaseline>(2); })},
      {"failure (succ MSFast)", failureOf([] { succ(MoveSpeed::MSFast); })},
      {"failure (pred Alliance)", failureOf([] { pred(Tag::Alliance); })},
      {"failure (toEnum 37 :: Ability)", failureOf([] { toEnum<Ability>(37); })},
      {"failure (succ Mythic)", failureOf([] { succ(TomeTier::Mythic); })},
      {"failure (toEnum 4 :: SlotTier)", failureOf([] { toEnum<SlotTier>(4); })},
      {"failure (pred LeaderSlot)", failureOf([] { pred(SlotGroup::LeaderSlot); })},
  };
}

// Prints a failure's text and the site named by its call stack.
const char* const kFailureHelper =
    "let failure x = catch (evaluate x >> putStrLn \"no failure\") "
    "(\\(ErrorCallWithLocation m loc) -> putStrLn (m ++ \" @ \" ++ "
    "head ([w | (a, w) <- zip (words loc) (drop 1 (words loc)), a == \"at\"] ++ [\"?\"])))";

// One GHC run, from the repository root as the program runs it: each shown
// case prints its value's form on a line, each failure case its failure.
std::vector<std::string> ghcCommand(const std::vector<SchemaCase>& shown,
                                    const std::vector<SchemaCase>& failures) {
  // The first options shut out the user's own setup: -ignore-dot-ghci skips startup scripts,
  // -package-env - ignores package environments and -no-user-package-db the user's packages, while
  // -v0 keeps progress messages out of the output being compared. -isrc lets imports resolve from
  // the source tree. The -e expressions run in order, so the imports and the definition of failure
  // must come before the cases that use them.
  std::vector<std::string> argv = {Config::kGhcExecutable,
                                   "-v0",
                                   "-ignore-dot-ghci",
                                   "-package-env",
                                   "-",
                                   "-no-user-package-db",
                                   "-isrc",
                                   "-e",
                                   ":m + Data.Ratio Control.Exception Core.Types",
                                   "-e",
                                   "import qualified Data.Set as Set",
                                   "-e",
                                   kFailureHelper};
  // The parentheses make the whole expression one argument of show, and putStrLn ends it with a
  // newline, which gives one output line per case.
  for (const auto& c : shown) {
    argv.push_back("-e");
    argv.push_back("putStrLn (show (" + c.haskell + "))");
  }
  // A failure case already prints by itself, and an IO action has no Show instance to wrap. The
  // helper forces the value with evaluate inside catch, then takes the word after the first "at"
  // in the call stack as the site.
  for (const auto& c : failures) {
    argv.push_back("-e");
    argv.push_back(c.haskell);
  }
  argv.push_back("src/Core/Defaults.hs");
  return argv;
}

// Splits on newlines. A closing newline adds no empty last line and empty text gives no lines, so
// the size equals the number of printed lines; blank lines in between are kept.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

TEST(Schema, GhcPrintsWhatTheProgramPrints) {
  if (std::string(Config::kGhcExecutable).empty())
    GTEST_SKIP() << "ghc was not found at build time";
  std::vector<SchemaCase> shown;
  for (const auto& group :
       {valuationCases(), enumerationCases(), recordCases(), vocabularyCases()}) {
    shown.insert(shown.end(), group.begin(), group.end());
  }
  std::vector<SchemaCase> failures = failureCases();

  // The relative paths in the command resolve from QF_SOURCE_DIR. The environment is spelled out,
  // with a UTF-8 locale so that GHC's text output does not depend on the caller's, and the run is
  // limited to two minutes.
  const Platform::SubprocessResult ghc =
      Platform::Subprocess(ghcCommand(shown, failures),
                           {"LANG=C.UTF-8", "LC_ALL=C.UTF-8", "PATH=/usr/bin:/bin"}, QF_SOURCE_DIR)
          .run(std::chrono::minutes(2));
  ASSERT_EQ(ghc.status, Platform::SubprocessStatus::Exited) << ghc.startError;
  ASSERT_EQ(ghc.exitCode, 0) << ghc.err;

  // Shown cases first, then failures, the same order as ghcCommand, so that line i belongs to case
  // i.
  std::vector<SchemaCase> cases = shown;
  cases.insert(cases.end(), failures.begin(), failures.end());
  std::vector<std::string> lines = linesOf(ghc.out);
  // Guards the indexing below and catches a lost or extra line, which would pair every later line
  // with the wrong case.
  ASSERT_EQ(lines.size(), cases.size()) << ghc.out << ghc.err;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(lines[i], cases[i].expected) << cases[i].haskell;
  }
}

}  // namespace

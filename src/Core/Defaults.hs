-- | Default gold-equivalent valuations of rewards, which configuration
-- files may use: fixed gold values of coins, arc energy, rare cores, epic
-- cores and troop and leader choices, and the gold values of tomes,
-- Tinker's gems, star tomes and rare-o-matics derived from them. One coin
-- is worth exactly 1 gold; every value is an exact rational.
--
-- The program computes the same values from the same parameters, in the
-- same order. The two enumerations keep their declarations on fixed lines
-- of this file: the failure texts of their stepping operations name those
-- lines.
module Core.Defaults
  ( -- * Rarity levels and epic-core baselines
    EpicCoreBaseline (..)
  , GRIDRarity (..)
    -- * Fixed gold values
  , coinsGoldValue
  , arcEnergyGoldValue
  , rareCoreGoldValue
  , xpCoefficientDefault
  , epicCoreGoldValue
  , troopChoiceGoldValue
  , leaderChoiceGoldValue
    -- * Tome and gem tables
  , tomePageCount
  , tomeXPAtCL50
  , gemXPAtCL50
    -- * Derived valuations
  , tomeXPAtCL
  , tomeGoldValue
  , gemGoldValue
  , starTomeGoldValue
  , rareOMaticDefault
  , defaultWeightMap
  ) where

import Data.List (foldl')
import Data.Ratio ((%))

import Core.Types

------------------------------------------------------------------------------
-- Fixed gold values

-- | Gold value of one coin.
coinsGoldValue :: Rational
coinsGoldValue = 1 % 1

-- | Gold value of one unit of arc energy.
arcEnergyGoldValue :: Rational
arcEnergyGoldValue = 1 % 5

-- | Gold value of one rare core.
rareCoreGoldValue :: Rational
rareCoreGoldValue = 300 % 1

-- | Default experience coefficient: the gold value of 1000 points of
-- experience.
xpCoefficientDefault :: Rational
xpCoefficientDefault = 20 % 1

-- | Gold value of one epic core.
epicCoreGoldValue :: EpicCoreBaseline -> Rational
epicCoreGoldValue ECDailyOffers = 1000 % 1
epicCoreGoldValue ECStoreExchange = 1500 % 1

-- | Gold value of one troop choice; falls as the rarity rises.
troopChoiceGoldValue :: GRIDRarity -> Rational
troopChoiceGoldValue GRIDCommon = 9000 % 100
troopChoiceGoldValue GRIDUncommon = 6750 % 100
troopChoiceGoldValue GRIDRare = 6429 % 100
troopChoiceGoldValue GRIDEpic = 5769 % 100

-- | Gold value of one leader choice; falls as the rarity rises.
leaderChoiceGoldValue :: GRIDRarity -> Rational
leaderChoiceGoldValue GRIDCommon = 12000 % 100
leaderChoiceGoldValue GRIDUncommon = 9000 % 100
leaderChoiceGoldValue GRIDRare = 8571 % 100
leaderChoiceGoldValue GRIDEpic = 7692 % 100

------------------------------------------------------------------------------
-- Tome and gem tables

-- | Pages of a tome.
tomePageCount :: TomeTier -> Int
tomePageCount Modest = 1
tomePageCount Major = 3
tomePageCount Mega = 5
tomePageCount Mythic = 11

-- | Experience figure of a tome at collection level 50; 'Mythic' has that
-- of 'Mega'.
tomeXPAtCL50 :: TomeTier -> Rational
tomeXPAtCL50 Modest = 500 % 1
tomeXPAtCL50 Major = 1000 % 1
tomeXPAtCL50 Mega = 5000 % 1
tomeXPAtCL50 Mythic = 5000 % 1

-- | Experience of a Tinker's gem at collection level 50; 'Mythic' has that
-- of 'Mega'.
gemXPAtCL50 :: TomeTier -> Rational
gemXPAtCL50 Modest = 5000 % 1
gemXPAtCL50 Major = 10000 % 1
gemXPAtCL50 Mega = 25000 % 1
gemXPAtCL50 Mythic = 25000 % 1

------------------------------------------------------------------------------
-- Rarity levels and epic-core baselines



-- | The basis on which an epic core is valued.
data EpicCoreBaseline = ECDailyOffers | ECStoreExchange
    deriving (Eq, Ord, Show, Bounded, Enum)

-- | The level c / 50, with levels below 1 counted as 1 and no upper bound.
levelOverFifty :: Int -> Rational
levelOverFifty level = toInteger (max 1 level) % 50

-- | The coefficient per point of experience.
perThousand :: Rational -> Rational
perThousand coefficient = coefficient / 1000

-- | The two tome entries of a tier besides its faction tomes: leader
-- tomes for 'Modest', 'Major' and 'Mega', the generic tome for 'Mythic'.
otherTomeFlavour :: TomeTier -> TomeFlavour
otherTomeFlavour Mythic = GenericFlavour
otherTomeFlavour _ = LeaderFlavour














-- | A rarity level; selects the default values of troop and leader choices
-- and of star tomes.
data GRIDRarity = GRIDCommon | GRIDUncommon | GRIDRare | GRIDEpic
    deriving (Eq, Ord, Show, Bounded, Enum)

------------------------------------------------------------------------------
-- Derived valuations

-- | Experience figure of a tome of the tier at a collection level.
tomeXPAtCL :: TomeTier -> Int -> Rational
tomeXPAtCL tier level = tomeXPAtCL50 tier * levelOverFifty level

-- | Gold value of one tome: coefficient / 1000, times the tome's experience
-- at the level, times its pages, times the multiplier.
tomeGoldValue :: Rational -> TomeTier -> Int -> Rational -> Rational
tomeGoldValue coefficient tier level multiplier =
  perThousand coefficient * tomeXPAtCL tier level * fromIntegral (tomePageCount tier) * multiplier

-- | Gold value of one Tinker's gem: coefficient / 1000, times the gem's
-- experience at level 50, times the level / 50.
gemGoldValue :: Rational -> TomeTier -> Int -> Rational
gemGoldValue coefficient tier level =
  perThousand coefficient * gemXPAtCL50 tier * levelOverFifty level

-- | Gold value of one star tome: two troop choices of the first rarity and
-- one leader choice of the second, times 21/20.
starTomeGoldValue :: GRIDRarity -> GRIDRarity -> Rational
starTomeGoldValue troopRarity leaderRarity =
  (2 * troopChoiceGoldValue troopRarity + leaderChoiceGoldValue leaderRarity) * (21 % 20)

-- | Default value of one rare-o-matic from the gold values of one arc
-- energy and one rare core: 360 + 2500 x arc energy + rare core.
rareOMaticDefault :: Rational -> Rational -> Rational
rareOMaticDefault arcEnergy rareCore = ((1260 + 2500 * arcEnergy) + rareCore) - 900

-- | The base weight map of a collection level: 33 entries, tomes priced at
-- coefficient 20 and multiplier 1, choices at 'GRIDCommon', the epic core
-- at 'ECDailyOffers'.
defaultWeightMap :: Int -> WeightMap
defaultWeightMap level = foldl' insert emptyWeightMap entries
  where
    insert weights (category, value) = insertWeight category (Weight value) weights
    tome tier = tomeGoldValue xpCoefficientDefault tier level 1
    tiers = [Mythic, Mega, Major, Modest]
    factions = [Beast, Cenarion, Undead, Blackrock, Horde, Alliance]
    entries =
      [(Tome tier (FactionFlavour faction), tome tier) | tier <- tiers, faction <- factions]
        ++ [(Tome tier (otherTomeFlavour tier), tome tier) | tier <- tiers]
        ++ [ (EpicCore, epicCoreGoldValue ECDailyOffers)
           , (LeaderChoice, leaderChoiceGoldValue GRIDCommon)
           , (TroopChoice, troopChoiceGoldValue GRIDCommon)
           , (ArcEnergy, arcEnergyGoldValue)
           , (Coins, coinsGoldValue)
           ]

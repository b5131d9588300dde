{-# LANGUAGE DerivingStrategies #-}
{-# LANGUAGE GeneralizedNewtypeDeriving #-}

-- | The game and event vocabulary that configuration files may use: node
-- ids, node sets, ticket costs and budgets, rows, columns and positions;
-- the reward categories with their tiers and flavours, the weights and the
-- weight map; the tags, abilities and move speeds of minis; the army-slot
-- vocabulary.
--
-- The program declares the same types, with the same members in the same
-- order, and prints them exactly as 'Show' does here, so that a value
-- written by the program reads back as the same value. The enumerations
-- keep their declarations on fixed lines of this file: the failure texts of
-- their stepping operations name those lines.
module Core.Types
  ( -- * Node sets, positions and tickets
    NodeId (..)
  , NodeMask (..)
  , TicketCost (..)
  , Budget (..)
  , RewardQty (..)
  , Row (..)
  , Col (..)
  , NodePosition (..)
  , emptyMask
  , maskUnion
  , maskIntersect
  , maskMember
  , maskInsert
  , singletonMask
  , maskUnionList
  , maskRepeat
  , nodeCount
  , canAfford
  , subtractCost
  , rowWidth
  , ticketsPerAE
  , maxXPLevel
  , maxBonusLevelsSlot
  , maxBonusLevelsRarity
  , maxBonusLevelsTalents
  , absoluteMaxLevel
    -- * Unlock rules
  , UnlockMode (..)
    -- * Tags, abilities and move speeds
  , MoveSpeed (..)
  , Tag (..)
  , Ability (..)
  , isFactionTag
  , isCommonTag
  , isRoleTag
  , factionTags
    -- * Rewards and weights
  , TomeTier (..)
  , TomeFlavour (..)
  , RewardCategory (..)
  , isTome
  , isTinkersGem
  , isLFReward
  , tomeTier
  , tomeFlavour
  , Weight (..)
  , Score (..)
  , Efficiency (..)
  , WeightMap (..)
  , emptyWeightMap
  , lookupWeight
  , insertWeight
    -- * Army slots
  , SlotTier (..)
  , SlotGroup (..)
  , ArmySlot (..)
  , slotBonusLevels
  ) where

import Data.Bits (popCount, setBit, testBit, (.&.), (.|.))
import Data.Map.Strict (Map)
import qualified Data.Map.Strict as Map
import Data.Semigroup (Semigroup (..))
import Data.Set (Set)
import qualified Data.Set as Set
import Data.Word (Word16, Word32, Word8)

------------------------------------------------------------------------------
-- Node sets, positions and tickets

-- | Number of an event-tree node, from 0.
newtype NodeId = NodeId {unNodeId :: Word8}
  deriving (Eq, Ord, Show)

-- | A set of nodes: bit i is set when node i is in the set. Node ids of 32
-- and more cannot be members. Ordered as numbers, not by inclusion.
newtype NodeMask = NodeMask {unNodeMask :: Word32}
  deriving (Eq, Ord, Show)

-- | Ticket cost of one node.
newtype TicketCost = TicketCost {unTicketCost :: Word16}
  deriving (Eq, Ord, Show)

-- | A number of tickets: a budget, tickets spent or tickets left.
newtype Budget = Budget {unBudget :: Word32}
  deriving (Eq, Ord, Show)

-- | How many of its reward a node grants.
newtype RewardQty = RewardQty {unRewardQty :: Word16}
  deriving (Eq, Ord, Show)

-- | Row of a node in the drawn tree, counted from 1.
newtype Row = Row {unRow :: Word8}
  deriving (Eq, Ord, Show)

-- | Column of a node within its row, counted from 1.
newtype Col = Col {unCol :: Word8}
  deriving (Eq, Ord, Show)

-- | Where a node is drawn; ordered by row, then by column.
data NodePosition = NodePosition
  { npRow :: Row
  , npCol :: Col
  }
  deriving (Eq, Ord, Show)

emptyMask :: NodeMask
emptyMask = NodeMask 0

maskUnion :: NodeMask -> NodeMask -> NodeMask
maskUnion (NodeMask a) (NodeMask b) = NodeMask (a .|. b)

maskIntersect :: NodeMask -> NodeMask -> NodeMask
maskIntersect (NodeMask a) (NodeMask b) = NodeMask (a .&. b)

-- | False for every id from 32 up.
maskMember :: NodeId -> NodeMask -> Bool
maskMember (NodeId i) (NodeMask m) = i < 32 && testBit m (fromIntegral i)

-- | The mask unchanged for an id from 32 up.
maskInsert :: NodeId -> NodeMask -> NodeMask
maskInsert (NodeId i) mask@(NodeMask m)
  | i < 32 = NodeMask (setBit m (fromIntegral i))
  | otherwise = mask

-- | The empty mask for an id from 32 up.
singletonMask :: NodeId -> NodeMask
singletonMask nodeId = maskInsert nodeId emptyMask

-- | Union is the combination of node sets, the empty set its identity.
instance Semigroup NodeMask where
  (<>) = maskUnion
  stimes n mask
    | n <= 0 = errorWithoutStackTrace "stimes: positive multiplier expected"
    | otherwise = mask

instance Monoid NodeMask where
  mempty = emptyMask

maskUnionList :: [NodeMask] -> NodeMask
maskUnionList = mconcat

-- | The mask combined with itself n times: the mask itself for n of 1 or
-- more; n of 0 or less stops with "stimes: positive multiplier expected".
maskRepeat :: Integral b => b -> NodeMask -> NodeMask
maskRepeat = stimes

-- | Number of nodes in the set, 0 to 32.
nodeCount :: NodeMask -> Int
nodeCount (NodeMask m) = popCount m

-- | True when the cost is at most the budget.
canAfford :: Budget -> TicketCost -> Bool
canAfford (Budget b) (TicketCost c) = fromIntegral c <= b

-- | The budget less the cost; nothing when the cost exceeds the budget.
subtractCost :: Budget -> TicketCost -> Maybe Budget
subtractCost budget@(Budget b) cost@(TicketCost c)
  | canAfford budget cost = Just (Budget (b - fromIntegral c))
  | otherwise = Nothing

-- | Number of columns of a drawn row: 4 for an odd row, 3 for an even one.
rowWidth :: Row -> Word8
rowWidth (Row r)
  | odd r = 4
  | otherwise = 3




















------------------------------------------------------------------------------
-- Move speeds, tags and abilities of minis

-- | How fast a mini moves.
data MoveSpeed = MSStationary | MSSlow | MSMedium | MSMedFast | MSFast
    deriving (Eq, Ord, Show, Bounded, Enum)

-- | True for the six faction tags.
isFactionTag :: Tag -> Bool
isFactionTag tag = tag <= Beast

-- | True for the 21 role and trait tags.
isCommonTag :: Tag -> Bool
isCommonTag = not . isFactionTag

-- | The same answer as 'isCommonTag' for every tag.
isRoleTag :: Tag -> Bool
isRoleTag = isCommonTag

-- | The faction tags of the set.
factionTags :: Set Tag -> Set Tag
factionTags = Set.filter isFactionTag






























-- | The tags of minis: the six factions first, then roles and traits.
data Tag
  = Alliance
  | Horde
  | Blackrock
  | Undead
  | Cenarion
  | Beast
  | Melee
  | Ranged
  | Flying
  | Tank
  | Healer
  | Siege
  | Squad
  | Armored
  | Elemental
  | Resistant
  | Stealth
  | Unbound
  | Miner
  | Fast
  | Cycle
  | AoE
  | Summoner
  | Poisonous
  | Spell
  | OneTarget
  | SiegeDamage
    deriving (Eq, Ord, Show, Bounded, Enum)


























-- | The abilities of minis.
data Ability
  = Bombard | Cannibalize | Bloodlust | Rebirth | Longshot | Haunt | Hook
  | Dismounts | Eclipse | Ambush | Nullify | Detect | Fury | Charge
  | Carrion | Hatching | Surge | MakGora | CheapShot | Possession
  | DeployStun | AttackStun | AttackRoot | PercentDamage
  | FieryWeaponEnchant | Frost | Revive | Vulnerable | BlastWave
  | Tranquility | Brambles | SafeArbor | Braze | EmeraldDream
  | SeedsOfProtection | EarthAndMoon | HealSquadmate
    deriving (Eq, Ord, Show, Bounded, Enum)

------------------------------------------------------------------------------
-- Rewards and weights











-- | Tier of a tome or a Tinker's gem.
data TomeTier = Modest | Major | Mega | Mythic
    deriving (Eq, Ord, Show, Bounded, Enum)

-- | The kind of minis a tome serves; faction flavours come first, ordered
-- by their tags.
data TomeFlavour
  = FactionFlavour Tag
  | LeaderFlavour
  | GenericFlavour
  deriving (Eq, Ord, Show)

-- | What a node grants. Ordered by variant in this sequence, then by the
-- fields, which is the order in which a weight map holds its entries.
data RewardCategory
  = Tome TomeTier TomeFlavour
  | Coins
  | ArcEnergy
  | TroopChoice
  | LeaderChoice
  | EpicCore
  | BigRedButton
  | TinkersGem TomeTier
  | RareOMatic
  | StarTome
  deriving (Eq, Ord, Show)

isTome :: RewardCategory -> Bool
isTome (Tome _ _) = True
isTome _ = False

isTinkersGem :: RewardCategory -> Bool
isTinkersGem (TinkersGem _) = True
isTinkersGem _ = False

-- | True for the rewards of the event's tree: 'BigRedButton', every
-- 'TinkersGem', 'RareOMatic' and 'StarTome'.
isLFReward :: RewardCategory -> Bool
isLFReward category = category >= BigRedButton

tomeTier :: RewardCategory -> Maybe TomeTier
tomeTier (Tome tier _) = Just tier
tomeTier _ = Nothing

tomeFlavour :: RewardCategory -> Maybe TomeFlavour
tomeFlavour (Tome _ flavour) = Just flavour
tomeFlavour _ = Nothing

-- | The worth of one unit of a reward category.
newtype Weight = Weight {unWeight :: Rational}
  deriving stock (Eq, Ord, Show)
  deriving newtype (Num)

-- | The value of a path.
newtype Score = Score {unScore :: Rational}
  deriving stock (Eq, Ord, Show)
  deriving newtype (Num)

-- | A value per ticket.
newtype Efficiency = Efficiency {unEfficiency :: Rational}
  deriving stock (Eq, Ord, Show)
  deriving newtype (Num)

-- | Weights by reward category; a category without an entry weighs 0.
newtype WeightMap = WeightMap {unWeightMap :: Map RewardCategory Weight}
  deriving (Eq, Ord, Show)

emptyWeightMap :: WeightMap
emptyWeightMap = WeightMap Map.empty

-- | The category's weight, 0 when the map has no entry for it.
lookupWeight :: RewardCategory -> WeightMap -> Weight
lookupWeight category (WeightMap weights) = Map.findWithDefault (Weight 0) category weights

-- | The map with the category's weight set, replacing any earlier one.
insertWeight :: RewardCategory -> Weight -> WeightMap -> WeightMap
insertWeight category weight (WeightMap weights) = WeightMap (Map.insert category weight weights)

------------------------------------------------------------------------------
-- Unlock rules

-- | How a node's parents unlock it: at least one of them claimed, or every
-- one. Ordered and printable; not enumerable.
data UnlockMode = AnyParent | AllParents
  deriving (Eq, Ord, Show)

------------------------------------------------------------------------------
-- Ticket and level constants

-- | Tickets per unit of arc energy.
ticketsPerAE :: Word8
ticketsPerAE = 20

maxXPLevel :: Word8
maxXPLevel = 20

maxBonusLevelsSlot :: Word8
maxBonusLevelsSlot = 4

maxBonusLevelsRarity :: Word8
maxBonusLevelsRarity = 4

maxBonusLevelsTalents :: Word8
maxBonusLevelsTalents = 3

-- | 'maxXPLevel' plus the three bonus-level constants.
absoluteMaxLevel :: Word8
absoluteMaxLevel = maxXPLevel + maxBonusLevelsSlot + maxBonusLevelsRarity + maxBonusLevelsTalents

























































































------------------------------------------------------------------------------
-- Army slots

-- | Tier of an army slot.
data SlotTier = Bronze | Silver | Gold | Diamond
    deriving (Eq, Ord, Show, Bounded, Enum)

-- | Bonus levels of a slot tier: 1 to 4 from 'Bronze' to 'Diamond'.
slotBonusLevels :: SlotTier -> Word8
slotBonusLevels tier = fromIntegral (fromEnum tier) + 1


-- | Group of an army slot.
data SlotGroup = LeaderSlot | TopSlot | BottomSlot
    deriving (Eq, Ord, Show, Bounded, Enum)

-- | One slot of an army: equality, no order.
data ArmySlot = ArmySlot
  { slotTier :: SlotTier
  , slotGroup :: SlotGroup
  , slotTag :: Tag
  }
  deriving (Eq, Show)

-- | The configuration record that every configuration file builds, and its
-- built-in defaults. Printing ('Show') matches the program's own printable
-- form character for character, so the loader reads back what it wrote.
module Config.UserConfig
  ( RewardConfig (..)
  , UserConfig (..)
  , defaultRewardConfig
  , defaultConfig
  , configFileName
  , configFolderName
  , defaultConfigPath
  , factionWeight
  ) where

import Data.Map.Strict (Map)
import qualified Data.Map.Strict as Map
import Data.Word (Word32)
import System.Directory (XdgDirectory (XdgConfig), getXdgDirectory)

import Core.Defaults
import Core.Types

-- | The valuation settings, in construction, printing and comparison order.
data RewardConfig = RewardConfig
  { rcCoinsValue :: Rational
  , rcAEValue :: Rational
  , rcEpicCoreValue :: Rational
  , rcTroopRarity :: GRIDRarity
  , rcLeaderRarity :: GRIDRarity
  , rcXPCoefficient :: Rational
  , rcCollectionLevel :: Int
  , rcFactionWeights :: Map Tag Rational
  , rcLeaderWeight :: Rational
  , rcRareCoreValue :: Rational
  , rcRareOMaticValue :: Rational
  , rcBRBValue :: Rational
  , rcStarTomeValue :: Rational
  }
  deriving (Show, Eq)

data UserConfig = UserConfig
  { rewardConfig :: RewardConfig
  , topN :: Int
  , budgetTickets :: Word32
  }
  deriving (Show, Eq)

-- | The built-in valuations; the rare-o-matic and star tome values are
-- computed once from the default valuations.
defaultRewardConfig :: RewardConfig
defaultRewardConfig = RewardConfig
  { rcCoinsValue = 1
  , rcAEValue = arcEnergyGoldValue
  , rcEpicCoreValue = epicCoreGoldValue ECDailyOffers
  , rcTroopRarity = GRIDCommon
  , rcLeaderRarity = GRIDCommon
  , rcXPCoefficient = xpCoefficientDefault
  , rcCollectionLevel = 50
  , rcFactionWeights =
      Map.fromList [(f, 1) | f <- [Alliance, Horde, Blackrock, Undead, Cenarion, Beast]]
  , rcLeaderWeight = 1
  , rcRareCoreValue = rareCoreGoldValue
  , rcRareOMaticValue = rareOMaticDefault arcEnergyGoldValue rareCoreGoldValue
  , rcBRBValue = 80
  , rcStarTomeValue = starTomeGoldValue GRIDCommon GRIDCommon
  }

defaultConfig :: UserConfig
defaultConfig = UserConfig
  { rewardConfig = defaultRewardConfig
  , topN = 20
  , budgetTickets = 33200
  }

configFileName :: FilePath
configFileName = "UserConfig.hs"

configFolderName :: FilePath
configFolderName = "quillfen-optimizer"

-- | The configuration directory: the XDG configuration directory joined
-- with 'configFolderName'. Neither creates nor tests it.
defaultConfigPath :: IO FilePath
defaultConfigPath = getXdgDirectory XdgConfig configFolderName

-- | The tag's weight, 0 when the map has none.
factionWeight :: Map Tag Rational -> Tag -> Rational
factionWeight weights tag = Map.findWithDefault 0 tag weights

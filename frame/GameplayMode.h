#pragma once

#include <cstdint>

#include "engine/core/EnumFlags.h"

namespace Zandrix {

/// The rules and widgets of the runs, as bit flags (test with FlagsHelper::IsSet).
enum class GameplayMode : int32_t {
    None = 0,
    SideHitKills = 1,
    FrontToBumperHitKills = 2,
    SingleHitKills = 3,
    SingleHit = 3,
    MultiHit = -4,
    SpeedBasedScore = 4,
    HittingCarsIncreasesScore = 8,
    HittingCarsIncreasesCoins = 16,
    SpawnCoins = 32,
    RemindPlayerToHitOtherCars = 64,
    SupressHealthBar = 128,
    SupressBombsBar = 256,
    ShowContextualBombCounter = 512,
    ShowBestScoreIngame = 1024,
    EnduranceImpactsExplosionPower = 2048,
    AutoSkipJobs = 4096,
    StoryMode = 8192,
    Arcade = 16384,
    PropsAwardCoins = 32768,
    PlayingCostsFuel = 65536,
};

ZX_ENUM_FLAGS(GameplayMode)

/// The mode every process starts with: a story run that costs fuel (79764).
inline constexpr GameplayMode kStartingGameplayMode = static_cast<GameplayMode>(79764);

}  // namespace Zandrix

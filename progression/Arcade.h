#pragma once

#include <array>
#include <memory>
#include <string>

#include "progression/IReward.h"

namespace Zandrix {

/// The minutes of free use a reward card can grant.
struct ArcadeConfiguration {
    static constexpr std::array<int, 4> TimeBonuses = {10, 20, 30, 45};
};

/// What the arcade mode asks of its score objectives (the tuning record's Objectives, the
/// first the entry threshold) and the reward cards a run earns.
class Arcade {
public:
    /// The text of every objective, one a line; "" without objectives.
    static std::string PregameMessage();
    /// The run achieved the first objective; false without objectives.
    static bool PlayerDeservesReward();
    /// The cards of the last objective in list order that the run achieved, else the first
    /// objective's; 10 without objectives.
    static int NumberOfCardsThePlayerDeserves();
    /// Minutes of free use of an unlocked kind (any kind while none is unlocked), both drawn
    /// from the engine's random source.
    static std::shared_ptr<IReward> GetRandomReward();
};

}  // namespace Zandrix

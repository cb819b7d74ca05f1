#pragma once

namespace Zandrix {

/// The kinds of powerup.
enum class PowerupType : int {
    None = 0,
    ShieldDeflector = 1,
    SuperBomb = 2,
    SuperTires = 3,
    CoinMagnet = 4,
    CoinDoubler = 5,
};

}  // namespace Zandrix

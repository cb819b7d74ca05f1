#pragma once

#include <map>

#include "engine/core/Component.h"
#include "progression/PowerupType.h"

namespace zx {
class Sprite;
}

namespace Zandrix {

/// The pictures of one powerup kind.
struct PowerupSprites {
    /// An active button's icon.
    const zx::Sprite* On = nullptr;
    /// Passed to the buttons; no state shows it.
    const zx::Sprite* Off = nullptr;
    /// An inactive or locked button's icon.
    const zx::Sprite* Locked = nullptr;
    /// The picture of the powerup popups.
    const zx::Sprite* Promo = nullptr;
};

/// The driving screen's pictures of every powerup kind the compendium uses.
class PowerupIconSpriteHolder : public zx::Component {
public:
    std::map<PowerupType, PowerupSprites> PowerupTypeToSprites;
};

}  // namespace Zandrix

#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace Zandrix {

/// Casts a drop shadow: when it starts, a darkened copy of its object is placed beside it,
/// offset by the scene's light, and then lives on as an object of its own.
class ShadedSprite : public zx::Component {
public:
    /// The shader given to the shadow (the engine draws every sprite with its one shader).
    static constexpr std::string_view shaderName = "Unlit/Transparent Color";
    /// The shadow's alpha.
    static constexpr float opacity = 0.6f;
    /// Multiplier of the light's shadow offset.
    static constexpr float distanceFromGround = 0.2f;

    void OnStart() override;
};

}  // namespace Zandrix

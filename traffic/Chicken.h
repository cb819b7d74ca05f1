#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace zx {
class Sprite;
class SpriteRenderer;
}  // namespace zx

namespace Zandrix {

/// Something let loose that wanders off in a fixed direction drawn when it starts, carried
/// down by the road as everything on it is.
class Wanderer : public zx::Component {
protected:
    /// Wanders at up to speed world units a second, for as long as it exists.
    void StartWandering(float speed);

private:
    zx::Routine Wander(float speed);
};

/// A chicken freed from a broken coop: walks its frames and wanders off.
class Chicken : public Wanderer {
public:
    /// World units per second at most.
    float ChickenSpeed = 1.0f;
    /// Seconds of game time per frame.
    float AnimationStep = 0.1f;
    /// The walk's frames.
    std::vector<const zx::Sprite*> ChickenAnimation;
    /// The renderer animated; its own when not set.
    zx::Ref<zx::SpriteRenderer> SpriteRender;
    /// The frame shown.
    int spriteIndex = 0;

    void OnStart() override;

private:
    zx::Routine Animate();
};

/// A feather from a broken coop: wanders off.
class Feather : public Wanderer {
public:
    /// World units per second at most.
    float FeatherSpeed = 0.5f;

    void OnStart() override;
};

}  // namespace Zandrix

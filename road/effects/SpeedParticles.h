#pragma once

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "frame/Extensions.h"

namespace Zandrix {

/// The speed streaks around the player's car during the shield's speed boost: kept centred
/// on its parent, and gone after the time it was given.
class SpeedParticles : public zx::Component {
public:
    /// After duration seconds of game time, switches its object off and destroys it.
    void SelfDestructIn(float duration) {
        Extensions::WaitAndDo(*this, duration, [this] {
            gameObject().SetActive(false);
            zx::Destroy(gameObject());
        });
    }

    void OnFrame() override {
        transform().SetLocalPosition({});
        transform().SetLocalRotation(0.0f);
    }
};

}  // namespace Zandrix

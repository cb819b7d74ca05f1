#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace zx {
class BoxShape;
}

namespace Zandrix {

/// The trigger a roadblock is built from: it rides the road and, once 0.2 s old, reports its
/// place once. Until then it moves out of any train crossing; an exploding prop that enters it
/// is destroyed, before or after it fired. It stays in the scene after firing.
class DelayedRoadblockSpawner : public zx::Component {
public:
    /// Age at which it fires, seconds of game time.
    static constexpr float LiveTimeToleranceForRelocation = 0.2f;

    /// Called once with its world position when it fires.
    std::function<void(zx::Vec3)> OnSpawn;
    /// It has fired.
    bool hasSpawned = false;
    /// Seconds of game time since creation.
    float liveTime = 0.0f;

    void OnFrame() override;
    void OnTriggerEnter(zx::BoxShape& other) override;
    void OnTriggerStay(zx::BoxShape& other) override;
};

}  // namespace Zandrix

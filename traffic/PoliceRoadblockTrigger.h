#pragma once

#include "engine/core/Component.h"

namespace zx {
class BoxShape;
}

namespace Zandrix {

/// Keeps a roadblock clear of what would break it up: an exploding prop that enters is
/// destroyed, and while young it moves out of a train crossing one unit up per physics step.
class PoliceRoadblockTrigger : public zx::Component {
public:
    /// Age below which it still moves out of a crossing, seconds of game time.
    static constexpr float LiveTimeToleranceForRelocation = 1.0f;

    /// Seconds of game time since creation.
    float liveTime = 0.0f;

    /// Destroys the collider's object when it (or a parent) carries an ExplodingProp.
    static void DestroyExplodingProp(zx::BoxShape& other);
    /// The collider has a rigid body and belongs to a train crossing.
    static bool IsTrainCrossingCollider(const zx::BoxShape& other);
    /// Logs "Inside train crossing, moving up" and moves object 1 unit up.
    static void MoveUp(zx::GameObject& object);

    void OnFrame() override;
    void OnTriggerEnter(zx::BoxShape& other) override;
    void OnTriggerStay(zx::BoxShape& other) override;
};

}  // namespace Zandrix

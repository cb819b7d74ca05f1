#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Zandrix {

class Road;

/// One skid mark: it scrolls down with the road while the road moves and is gone 2 s of game
/// time after it was laid.
class SkidMarksMovmentTest : public zx::Component {
public:
    /// The world scroll factor, shared with the pick-ups and the roadblock: moving
    /// SpeedAsPercentOfScreenHeight x Speed world units a second keeps pace with a road on a
    /// screen 13.97 units high.
    static constexpr float Speed = 13.97f;
    /// Seconds of game time a mark lives.
    static constexpr float kLifetime = 2.0f;

    void OnStart() override;
    void OnFrame() override;

private:
    zx::Ref<Road> road_;  // looked up again when gone
};

}  // namespace Zandrix

#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "frame/Easer.h"

namespace Zandrix {

/// A text outline pulse that never got its animation: starting it only logs an error and
/// marks it animating; nothing on screen changes.
class PulseText : public zx::Component {
public:
    /// The error every start logs.
    static constexpr const char* kNotOptimized = "pulse text isnt optimized";

    // Set in the editor (kept; nothing reads them).
    bool isGrowing = false;
    bool isLoop = false;
    float Duration = 0.0f;
    MathUtils::Easer::Equations MovementEaser = MathUtils::Easer::Equations::Linear;

    // Run-time state.
    bool IsAnimating = false;
    /// Real time of the last start, in seconds.
    float startTime = 0.0f;
    bool stopBeforeGrowingAgain = false;
    std::function<void()> postStopAction;

    /// Logs kNotOptimized; when not animating, marks the pulse started.
    void Animate();
    /// Remembers action and a stop request; nothing shows.
    void Stop(std::function<void()> action = {});
};

}  // namespace Zandrix

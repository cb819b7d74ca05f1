#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Zandrix {

/// A skid-mark emitter at a corner of a car. While an emission runs it lays one mark every
/// 0.02 s of game time (in physics steps, which shrink with the time scale, so slow motion
/// does not thin the marks out); the marks fade in over the first half second of the emission
/// and out over the next, transparent from one second on. A side collision of the player's car
/// starts a one-second emission.
class SkidMarksTest : public zx::Component {
public:
    /// Seconds of game time between two marks.
    static constexpr float kMarkInterval = 0.02f;

    /// Template of one mark.
    std::string SkidMark;
    /// Seconds of emission left.
    float timeUntilStop = 0.0f;
    /// Length of the current emission, in seconds.
    float totalTime = 0.0f;
    /// Seconds to the next mark; not reset between emissions.
    float counterBetweenSkids = 0.0f;

    /// Emits for time seconds from now, restarting the fade.
    void StartSkidMarks(float time) { timeUntilStop = totalTime = time; }
    /// Ends the emission.
    void StopSkidMarks() { timeUntilStop = totalTime = 0.0f; }

    void OnStart() override;
    void OnFixedStep() override;
};

}  // namespace Zandrix

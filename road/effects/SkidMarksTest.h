#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Zandrix {

/// A skid-mark emitter at a corner of a car: an emission lasts a set time and restarts from
/// the beginning when asked again. Marks are not laid yet: only the emission's clock is kept.
class SkidMarksTest : public zx::Component {
public:
    /// Template of one mark.
    std::string SkidMark;
    /// Seconds of emission left.
    float timeUntilStop = 0.0f;
    /// Length of the current emission, in seconds.
    float totalTime = 0.0f;

    /// Emits for time seconds from now.
    void StartSkidMarks(float time) { timeUntilStop = totalTime = time; }
    /// Ends the emission.
    void StopSkidMarks() { timeUntilStop = totalTime = 0.0f; }
};

}  // namespace Zandrix

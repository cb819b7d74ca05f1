#pragma once

#include <cstdint>

namespace zx {

/// The clocks of one engine. Read through the static Time facade.
struct TimeState {
    float timeScale = 1.0f;            ///< game time per real time; 0.000001 pauses
    float fixedDeltaTime = 0.02f;      ///< physics step in game seconds, never below kMinFixedStep
    float maximumDeltaTime = 0.3333f;  ///< cap of one frame's real time, in seconds
    float unscaledDeltaTime = 0.0f;    ///< real seconds of this frame
    float deltaTime = 0.0f;            ///< game seconds of this frame
    double time = 0.0;                 ///< game seconds since start
    double fixedTime = 0.0;            ///< game seconds of the last physics step
    double unscaledTime = 0.0;         ///< real seconds since start
    uint64_t frameCount = 0;           ///< frames begun since start
    uint64_t fixedStepCount = 0;       ///< physics steps since start
    bool inFixedStep = false;          ///< inside the physics phase
    int maxFixedStepsPerFrame = 8;     ///< cap so a slow frame cannot stall the loop

    static constexpr float kMinFixedStep = 0.0001f;
};

/// Static access to the current engine's clocks.
class Time {
public:
    static float timeScale();
    /// Sets the time scale, kept within 0..100.
    static void SetTimeScale(float scale);
    /// The physics step in game seconds.
    static float fixedDeltaTime();
    /// Sets the physics step; values below 0.0001 s are raised to it.
    static void SetFixedDeltaTime(float step);
    /// Game seconds of this frame; inside the physics phase, the physics step.
    static float deltaTime();
    /// Real seconds of this frame.
    static float unscaledDeltaTime();
    /// Game seconds since start (inside the physics phase: of the current step).
    static float time();
    /// Real seconds since start.
    static float realtimeSinceStartup();
    static float unscaledTime() { return realtimeSinceStartup(); }
    /// Game seconds since the active scene was loaded.
    static float timeSinceLevelLoad();
    static uint64_t frameCount();
    static bool inFixedTimeStep();
};

}  // namespace zx

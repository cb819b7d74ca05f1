/*
 * Reads and adjusts the current engine's clock state. During the physics phase deltaTime and time
 * switch to the fixed step's values, so the same calling code works in both phases; the clocks are
 * doubles, narrowed to float on return.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace zx {
namespace {
TimeState& T() {
    return Engine::Current().time();
}
}  // namespace

float Time::timeScale() {
    return T().timeScale;
}
void Time::SetTimeScale(float scale) {
    T().timeScale = std::clamp(scale, 0.0f, 100.0f);
}
float Time::fixedDeltaTime() {
    return T().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float step) {
    T().fixedDeltaTime = std::max(step, TimeState::kMinFixedStep);
}
float Time::deltaTime() {
    return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime;
}
float Time::unscaledDeltaTime() {
    return T().unscaledDeltaTime;
}
float Time::time() {
    return static_cast<float>(T().inFixedStep ? T().fixedTime : T().time);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(T().unscaledTime);
}
// Uses the frame clock even inside a physics step, and counts from the start when no scene is
// active.
float Time::timeSinceLevelLoad() {
    Scene* s = Engine::Current().activeScene();
    return static_cast<float>(T().time - (s ? s->loadTime : 0.0));
}
uint64_t Time::frameCount() {
    return T().frameCount;
}
bool Time::inFixedTimeStep() {
    return T().inFixedStep;
}

}  // namespace zx

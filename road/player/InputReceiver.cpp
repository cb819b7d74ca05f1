/*
 * Answers where the first touch lies relative to fixed fractions of the screen. The checks are
 * static and read the engine's input system on each call, so they need no receiver object and keep
 * no state. Without an engine, input system or touch each of them answers false.
 */
#include "road/player/InputReceiver.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "frame/StaticInstance.h"

namespace Zandrix {

namespace {

// Fractions of the screen that bound the areas.
constexpr float kAreaTop = 0.3f;
constexpr float kStartLeft = 0.3f;
constexpr float kStartRight = 0.7f;

const zx::Input* CurrentInput() {
    return zx::Engine::HasCurrent() ? zx::Engine::Current().FindSystem<zx::Input>() : nullptr;
}

// The first touch, or null without one.
const zx::Touch* FirstTouch(const zx::Input*& input) {
    input = CurrentInput();
    return input && input->touchCount() > 0 ? &input->touches().front() : nullptr;
}

}  // namespace

InputReceiver* InputReceiver::Instance() {
    return StaticInstance<InputReceiver>().Get();
}

void InputReceiver::OnCreate() {
    StaticInstance<InputReceiver>() = this;
}

bool InputReceiver::IsValidFingerPressVertically() {
    const zx::Input* input = nullptr;
    const zx::Touch* touch = FirstTouch(input);
    return touch && touch->position.y < kAreaTop * static_cast<float>(input->screenHeight());
}

bool InputReceiver::IsValidFingerPressHorizontally() {
    const zx::Input* input = nullptr;
    const zx::Touch* touch = FirstTouch(input);
    if (!touch)
        return false;
    const float width = static_cast<float>(input->screenWidth());
    // On a screen 1000 pixels wide, x must be above 300 and below 700; the edges do not count.
    return touch->position.x > kStartLeft * width && touch->position.x < kStartRight * width;
}

bool InputReceiver::HasFingerMovedOutsideInputArea() {
    // While the game is slowed or paused a finger may leave the area without being reported.
    if (zx::Time::timeScale() < 1.0f)
        return false;
    const zx::Input* input = nullptr;
    const zx::Touch* touch = FirstTouch(input);
    if (!touch)
        return false;
    // A finger that has just touched down or is lifting does not count.
    const bool resting =
        touch->phase == zx::TouchPhase::Moved || touch->phase == zx::TouchPhase::Stationary;
    // Not the exact opposite of IsValidFingerPressVertically: at a height of 2000 the limit is
    // 600, and a touch at exactly 600 satisfies neither.
    return resting && touch->position.y > kAreaTop * static_cast<float>(input->screenHeight());
}

}  // namespace Zandrix

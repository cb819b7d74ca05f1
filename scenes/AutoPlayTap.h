#pragma once

#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace zx {
class Button;
}

namespace Zandrix {

/// A finger of the automatic player that taps as a player does: down on one frame, up on the
/// next, through the input layer, so that the element under it answers as to a person.
class AutoPlayTap {
public:
    /// The finger's id; each user of taps takes its own.
    explicit AutoPlayTap(int finger) : finger_(finger) {}

    /// The button of that object name that a tap can reach now (shown and interactable), or
    /// null.
    static zx::Button* Find(const zx::Engine& engine, std::string_view name);
    /// The button is shown and interactable.
    static bool Tappable(const zx::Button* button);

    /// Puts the finger down on the middle of the button.
    void Tap(zx::Engine& engine, const zx::Button& button);
    /// Puts the finger down at a screen point (pixels, as the input layer takes them).
    void TapAt(zx::Engine& engine, zx::Vec2 screen);
    /// Presses the back key (the system's back), let go on the next Release.
    void PressBack(zx::Engine& engine);
    /// Lifts a finger put down (or lets go of the key pressed) last frame; true if one was.
    bool Release(zx::Engine& engine);

private:
    int finger_;
    bool down_ = false;
    bool back_ = false;
};

}  // namespace Zandrix

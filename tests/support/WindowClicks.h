#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Window.h"
#include "engine/ui/RectTransform.h"

namespace zxtest {

/// A player's tap in a real window: a left-button press at (x, y) in window pixels (y from
/// the top), one frame, the release, then framesAfter frames of 1/60 s.
inline void ClickAt(zx::Engine& engine, int x, int y, int framesAfter) {
    SDL_Event e{};
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.state = SDL_PRESSED;
    EXPECT_EQ(SDL_PushEvent(&e), 1);
    engine.RunFrames(1, 1.0f / 60.0f);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    EXPECT_EQ(SDL_PushEvent(&e), 1);
    engine.RunFrames(framesAfter, 1.0f / 60.0f);
}

/// A tap in the middle of an interface element, the window's pixels scaled from the screen's.
inline void ClickOnElement(zx::Engine& engine, const zx::GameObject& element, int framesAfter) {
    const zx::Rect r = element.GetComponent<zx::RectTransform>()->screenRect();
    const zx::Input& input = engine.GetSystem<zx::Input>();
    const zx::Window& window = engine.GetSystem<zx::Window>();
    const float sx = static_cast<float>(window.width()) / static_cast<float>(input.screenWidth());
    const float sy = static_cast<float>(window.height()) / static_cast<float>(input.screenHeight());
    ClickAt(engine, static_cast<int>((r.x + r.width / 2) * sx),
            window.height() - static_cast<int>((r.y + r.height / 2) * sy), framesAfter);
}

/// The back key in a real window: Escape pressed for one frame, released, then framesAfter
/// frames of 1/60 s.
inline void PressEscape(zx::Engine& engine, int framesAfter) {
    SDL_Event e{};
    e.key.keysym.sym = SDLK_ESCAPE;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    EXPECT_EQ(SDL_PushEvent(&e), 1);
    engine.RunFrames(1, 1.0f / 60.0f);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    EXPECT_EQ(SDL_PushEvent(&e), 1);
    engine.RunFrames(framesAfter, 1.0f / 60.0f);
}

}  // namespace zxtest

/*
 * Subscribes to the bus and turns its events into fades of one image. The handlers and both
 * routines share the member action: a handler must store the callback before starting its fade,
 * since the fade to black takes it at its start and the fade from black at its end.
 */
#include "frame/FadeImageInAndOut.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/UIImage.h"
#include "frame/Bus.h"

namespace Zandrix {
namespace {

constexpr zx::Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr zx::Color kClear{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace

void FadeImageInAndOut::OnCreate() {
    Bus& bus = Bus::Instance();
    bus.FadeOutOfScene.Add(*this, [this](std::function<void()> after) {
        action = std::move(after);
        FadeOut();
    });
    bus.FadeIntoScene.Add(*this, [this](std::function<void()> after) {
        action = std::move(after);
        FadeIn();
    });
    bus.ShowBlackScreen.Add(*this, [this] {
        if (BlackImage)
            BlackImage->color = kBlack;
    });
}

void FadeImageInAndOut::FadeOut() {
    StartRoutine(FadeToBlack());
}

void FadeImageInAndOut::FadeIn() {
    StartRoutine(FadeFromBlack());
}

zx::Routine FadeImageInAndOut::FadeToBlack() {
    float progress = 0.0f;
    if (BlackImage)
        BlackImage->color = kClear;
    // This fade takes the callback when it begins.
    std::function<void()> after = std::move(action);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    action = nullptr;
    // With a speed of 2 and frames of 0.1 s, the fraction goes 0, 0.2, 0.4, 0.6, 0.8, 1 and alpha
    // about 0, 0.2, 0.52, 0.81, 0.96, 1. Without an image at the start the loop is skipped and the
    // callback runs directly.
    while (BlackImage && BlackImage->color.a < 1.0f - tolerance) {
        co_await zx::EndOfFrame{};
        if (!BlackImage)
            co_return;
        BlackImage->color =
            zx::Color::Lerp(BlackImage->color, kBlack, std::clamp(progress, 0.0f, 1.0f));
        progress += zx::Time::unscaledDeltaTime() * FadeOutOfSceneSpeed;
    }
    if (after)
        after();
}

zx::Routine FadeImageInAndOut::FadeFromBlack() {
    float progress = 0.0f;
    if (BlackImage)
        BlackImage->color = kBlack;
    while (BlackImage && BlackImage->color.a > tolerance) {
        co_await zx::NextFixedStep{};
        if (!BlackImage)
            co_return;
        BlackImage->color =
            zx::Color::Lerp(BlackImage->color, kClear, std::clamp(progress, 0.0f, 1.0f));
        progress += zx::Time::fixedDeltaTime() * FadeIntoSceneSpeed;
    }
    // This fade reads the callback when it ends.
    if (action) {
        // Moved out and cleared before the call, so a callback that sets a new action does not
        // have it wiped afterwards.
        std::function<void()> after = std::move(action);
        action = nullptr;
        after();
    }
}

}  // namespace Zandrix

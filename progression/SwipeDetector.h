#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace zx {
class AudioSource;
}

namespace Zandrix {

class CarStoreSceneCanvasController;

/// Turns a horizontal swipe of the first touch into the car store's browse steps: a swipe to
/// the right goes to the previous car, to the left to the next one.
class SwipeDetector : public zx::Component {
public:
    /// A swipe must cover more than this horizontally (screen pixels).
    float minSwipeDistX = 1.0f;
    /// Where the touch began (screen pixels).
    zx::Vec2 startPos;
    /// The store it steers.
    Zandrix::CarStoreSceneCanvasController* CarStoreSceneCanvasController = nullptr;
    /// Played on each swipe.
    zx::AudioSource* BigButtonSource = nullptr;

    void OnFrame() override;
};

}  // namespace Zandrix

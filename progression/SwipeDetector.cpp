/*
 * Turns a horizontal swipe of the first touch into paging through the car store. The start
 * position is kept between frames and compared once, when the touch ends; vertical movement is
 * ignored.
 */
#include "progression/SwipeDetector.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "progression/CarStoreSceneCanvasController.h"

namespace Zandrix {

void SwipeDetector::OnFrame() {
    const zx::Input& input = gameObject().engine().GetSystem<zx::Input>();
    if (input.touchCount() == 0)
        return;
    const zx::Touch touch = input.GetTouch(0);
    if (touch.phase == zx::TouchPhase::Began) {
        startPos = touch.position;
        return;
    }
    if (touch.phase != zx::TouchPhase::Ended)
        return;
    const float dx = touch.position.x - startPos.x;
    // The distance must exceed minSwipeDistX; an equal one is still a tap. Without a store
    // controller there is neither paging nor sound.
    if (std::fabs(dx) <= minSwipeDistX || !CarStoreSceneCanvasController)
        return;
    // A swipe to the right goes back, one to the left goes on.
    if (dx >= 0.0f)
        CarStoreSceneCanvasController->previous();
    else
        CarStoreSceneCanvasController->next();
    if (BigButtonSource)
        BigButtonSource->Play();
}

}  // namespace Zandrix

/*
 * Shows a full-screen object, starts a burst growing, and leaves a routine behind that hides the
 * burst after the wait.
 */
#include "frame/ShowFlash.h"

#include "frame/CoroutineHelper.h"
#include "frame/GrowAndRotateGameObject.h"

namespace Zandrix {

void ShowFlash::Do() {
    if (FlashedScreen)
        FlashedScreen->SetActive(true);
    if (!Flash)
        return;
    Flash->Grow(nullptr);
    StartRoutine(CoroutineHelper::WaitAndDo(
        1.0f,
        [this] {
            // Tested again because the burst can be destroyed during the wait.
            if (Flash)
                Flash->gameObject().SetActive(false);
        },
        false));
}

}  // namespace Zandrix

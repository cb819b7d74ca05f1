/*
 * Starts a delayed switch at each enabling; target and state are read when the delay ends, not
 * before.
 */
#include "frame/SetGameObjectActiveWithDelayOnEnable.h"

#include "frame/CoroutineHelper.h"

namespace Zandrix {

void SetGameObjectActiveWithDelayOnEnable::OnEnabled() {
    StartRoutine(CoroutineHelper::WaitAndDo(
        Delay,
        [this] {
            if (TargetGameObject)
                TargetGameObject->SetActive(Active);
        },
        false));
}

}  // namespace Zandrix

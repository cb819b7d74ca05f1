#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "frame/SceneHandle.h"

namespace Zandrix {

/// When its scene starts: after a delay, a growing flash, then a configured scene opens,
/// through its loader or the tip overlay, at time scale 1.
class OpenSceneWithFlash : public zx::Component {
public:
    // Set in the editor.
    /// Open the scene through the tip overlay (2 s).
    bool UseTip = false;
    Zandrix::SceneHandle SceneHandle = Zandrix::SceneHandle::Home;
    /// Seconds of game time before the flash.
    float SceneOpeningDelay = 0.0f;
    /// The flash, inactive at first; it or a child grows (GrowAndRotateGameObject).
    zx::Ref<zx::GameObject> FlashedScreen;

    void OnStart() override;

private:
    zx::Routine FlashThenOpen();
    void Open();
};

}  // namespace Zandrix

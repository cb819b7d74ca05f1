#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Zandrix {

/// The base of the modal popups, built from named templates under the scene's main panel.
/// While any popup exists in the scene the player's car ignores the touch.
class Popup : public zx::Component {
public:
    /// The back key may close this popup.
    bool HasCloseButton = false;
    /// The popup's visible panel, inactive until Show.
    zx::Ref<zx::GameObject> MainPanel;

    /// Makes the popup appear.
    void Show() {
        if (MainPanel)
            MainPanel->SetActive(true);
    }
    /// Whether a popup exists in the loaded scenes.
    static bool AnyInScene();
};

}  // namespace Zandrix

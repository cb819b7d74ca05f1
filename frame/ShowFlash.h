#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Zandrix {

class GrowAndRotateGameObject;

/// A one-shot flash: a full-screen flash object and a growing, spinning burst that fades by
/// itself and is switched off a second of game time later.
class ShowFlash : public zx::Component {
public:
    // Set in the editor.
    /// The full-screen flash; it stays shown.
    zx::Ref<zx::GameObject> FlashedScreen;
    /// The burst.
    zx::Ref<GrowAndRotateGameObject> Flash;

    /// Shows the flash and grows the burst.
    void Do();
};

}  // namespace Zandrix

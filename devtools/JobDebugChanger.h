#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zx {
class Text;
}

namespace Zandrix {

/// A developer control that sets the job number, as players see it, and replays the driving
/// scene.
class JobDebugChanger : public zx::Component {
public:
    /// The typed job number; its parent object is the field shown on the first click.
    zx::Ref<zx::Text> InputField;

    /// With the field's parent hidden, shows it. Otherwise stores the typed number (0 when it
    /// is none) minus 1 as the job index and switches to the preloaded driving scene.
    void OnClick();
};

}  // namespace Zandrix

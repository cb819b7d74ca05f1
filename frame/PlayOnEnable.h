#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zx {
class AudioSource;
}

namespace Zandrix {

/// Plays its object's sound each time the object is shown, the first time included. No switch
/// is tested.
class PlayOnEnable : public zx::Component {
public:
    /// The source on this object, looked up when the component is created.
    zx::Ref<zx::AudioSource> AudioSource;

    void OnCreate() override;
    void OnEnabled() override;
};

}  // namespace Zandrix

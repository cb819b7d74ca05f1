#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Zandrix {

/// The weather sources of the driving scene; they follow the time scale each frame.
class RainsSoundsHolder : public zx::Component {
public:
    /// The latest holder created, or null.
    static RainsSoundsHolder* Instance();

    zx::Ref<zx::AudioSource> LightRainSource;
    zx::Ref<zx::AudioSource> HeavyRainSource;
    zx::Ref<zx::AudioSource> WindSource;

    void OnCreate() override;
    void OnFrame() override;
};

}  // namespace Zandrix

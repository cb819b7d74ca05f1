#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "frame/StaticInstance.h"

namespace Zandrix {

/// The horns of the traffic: the audio manager plays one at random. Horns follow the time
/// scale, so they sound lower and slower in slow motion.
class CarHornHolder : public zx::Component {
public:
    /// The latest holder that started, or null.
    static CarHornHolder* Instance() { return StaticInstance<CarHornHolder>().Get(); }

    std::vector<zx::Ref<zx::AudioSource>> CarHorns;

    void OnStart() override { StaticInstance<CarHornHolder>() = this; }
    void OnFrame() override {
        for (auto& horn : CarHorns)
            if (horn)
                horn->pitch = zx::Time::timeScale();
    }
};

}  // namespace Zandrix

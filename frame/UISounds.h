#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Zandrix {

/// The big-button sound of the driving scene's interface; plays without a switch test.
class UISounds : public zx::Component {
public:
    zx::Ref<zx::AudioSource> BigButtonSound;

    void PlayBigButtonSound() {
        if (BigButtonSound)
            BigButtonSound->Play();
    }
};

}  // namespace Zandrix

#pragma once

#include "traffic/RadioLineBank.h"

namespace Zandrix {

/// The police loudspeaker lines of the continue offer.
class PoliceContinueSounds : public RadioLineBank {
public:
    zx::Ref<zx::AudioSource> ComeOutWithYourHandsUp;
    zx::Ref<zx::AudioSource> PutYourHandsOnTheSteering;
    zx::Ref<zx::AudioSource> PutYourHandsOnTheVehicle;
    zx::Ref<zx::AudioSource> ThisIsThePolicePutYourHandsUp;
    zx::Ref<zx::AudioSource> WeHaveYouSurrounded;

    void OnCreate() override {
        Gather({ComeOutWithYourHandsUp, PutYourHandsOnTheSteering, PutYourHandsOnTheVehicle,
                ThisIsThePolicePutYourHandsUp, WeHaveYouSurrounded});
    }

    /// Stops every line of the bank (the busted screen closed, or play resumed).
    void Stop() {
        for (const zx::Ref<zx::AudioSource>& source : Sources())
            if (zx::AudioSource* s = source.Get())
                s->Stop();
    }
};

}  // namespace Zandrix

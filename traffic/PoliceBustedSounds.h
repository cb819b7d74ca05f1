/*
 * Passes its five audio sources to the Gather of RadioLineBank when the object is created.
 */
#pragma once

#include "traffic/RadioLineBank.h"

namespace Zandrix {

/// The radio lines reporting the suspect in custody.
class PoliceBustedSounds : public RadioLineBank {
public:
    zx::Ref<zx::AudioSource> OldManSuspectIsInCustody;
    zx::Ref<zx::AudioSource> YoungManSuspectIsInCustody;
    zx::Ref<zx::AudioSource> ManSuspectIsInCustody;
    zx::Ref<zx::AudioSource> RadioOldManSuspectIsInCustody;
    zx::Ref<zx::AudioSource> ViaInteriorSuspectIsInCustody;

    // The sources must be assigned before this runs. A new field has to be added to this list as
    // well, or Gather does not receive it.
    void OnCreate() override {
        Gather({OldManSuspectIsInCustody, YoungManSuspectIsInCustody, ManSuspectIsInCustody,
                RadioOldManSuspectIsInCustody, ViaInteriorSuspectIsInCustody});
    }
};

}  // namespace Zandrix

#pragma once

#include "traffic/RadioLineBank.h"

namespace Zandrix {

/// The radio lines of a chase that ended.
class ChaseEndedSounds : public RadioLineBank {
public:
    zx::Ref<zx::AudioSource> RequestingBackup;
    zx::Ref<zx::AudioSource> AllUnitsRespond;
    zx::Ref<zx::AudioSource> AllUnitsRespondSlower;

    void OnCreate() override { Gather({RequestingBackup, AllUnitsRespond, AllUnitsRespondSlower}); }
};

}  // namespace Zandrix

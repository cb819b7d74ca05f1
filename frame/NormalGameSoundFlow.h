#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zx {
class AudioSource;
}

namespace Zandrix {

/// The driving scene's opening police-radio script of a run and a chase siren of its own. A
/// radio line or the siren plays only while the player's car is not wrecked and effects are on.
class NormalGameSoundFlow : public zx::Component {
public:
    // Set in the editor.
    /// Its own siren during a chase; stopped 10 s of game time after the chase ends.
    zx::Ref<zx::AudioSource> chaseSiren;
    /// The five radio lines of a run's opening, 2-3, 10-11, 13-14, 20-22 and 26-27 s in.
    zx::Ref<zx::AudioSource> radioSubjectReported;
    zx::Ref<zx::AudioSource> radioAllUnitsCondition;
    zx::Ref<zx::AudioSource> radioHeadingOverThere;
    zx::Ref<zx::AudioSource> radioVehicleMatchingDescription;
    zx::Ref<zx::AudioSource> radioWeAreAtThePursuit;

    void OnCreate() override;
    /// The six sources' pitch follows the time scale.
    void OnFrame() override;

private:
    void ScheduleOpeningScript();
    void Line(float minDelay, float maxDelay, zx::Ref<zx::AudioSource> source, bool siren);
    static void PlayByLineRule(const zx::Ref<zx::AudioSource>& source);
};

}  // namespace Zandrix

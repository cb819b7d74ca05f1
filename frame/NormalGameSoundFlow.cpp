/*
 * Plays the radio lines and siren of a run in answer to bus events. The run's start schedules
 * delayed lines, and each line passes through PlayByLineRule when its delay ends, so a wreck or a
 * switch change in the meantime still counts. The chase siren starts by the same rule. The
 * handlers are tied to this component, so they lapse with it.
 */
#include "frame/NormalGameSoundFlow.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "frame/Audio.h"
#include "frame/Bus.h"
#include "frame/Extensions.h"
#include "road/player/VehicleController.h"

namespace Zandrix {

void NormalGameSoundFlow::OnCreate() {
    Bus& bus = Bus::Instance();
    bus.GameStartedWithoutTutorial.Add(*this, [this] { ScheduleOpeningScript(); });
    bus.ChasingStarted.Add(*this, [this] { PlayByLineRule(chaseSiren); });
    bus.ChasingStop.Add(*this, [this] {
        Extensions::WaitAndDo(*this, 10.0f, [this] {
            if (chaseSiren)
                chaseSiren->Stop();
        });
    });
}

void NormalGameSoundFlow::OnFrame() {
    // At time scale 0.5 the sources sound at half pitch, in step with the slowed game.
    const float pitch = zx::Time::timeScale();
    for (const zx::Ref<zx::AudioSource>* s :
         {&chaseSiren, &radioSubjectReported, &radioAllUnitsCondition, &radioHeadingOverThere,
          &radioVehicleMatchingDescription, &radioWeAreAtThePursuit})
        if (*s)
            (*s)->pitch = pitch;
}

// The delay windows do not overlap, so the lines come in this order whatever is drawn.
void NormalGameSoundFlow::ScheduleOpeningScript() {
    // All five delays are drawn now, at the start of the run.
    Line(2.0f, 3.0f, radioSubjectReported, false);
    Line(10.0f, 11.0f, radioAllUnitsCondition, true);
    Line(13.0f, 14.0f, radioHeadingOverThere, false);
    Line(20.0f, 22.0f, radioVehicleMatchingDescription, false);
    Line(26.0f, 27.0f, radioWeAreAtThePursuit, false);
}

void NormalGameSoundFlow::Line(float minDelay, float maxDelay, zx::Ref<zx::AudioSource> source,
                               bool siren) {
    Extensions::WaitAndDo(*this, zx::Random::Range(minDelay, maxDelay), [source, siren] {
        PlayByLineRule(source);
        // The game siren tests the effects switch but not the wreck.
        if (siren)
            if (Audio* audio = Audio::Instance())
                audio->PlaySiren();
    });
}

// A scene without a player car counts as not wrecked.
void NormalGameSoundFlow::PlayByLineRule(const zx::Ref<zx::AudioSource>& source) {
    VehicleController* car = VehicleController::Instance();
    if (car && car->isCarWrecked)
        return;
    if (Audio::enableSFX() && source)
        source->Play();
}

}  // namespace Zandrix

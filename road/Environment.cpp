/*
 * Chooses the light and weather of a run and keeps the objects that depend on them in step. A
 * profile first switches everything off, then turns on one light rig, and at night also street
 * lights and one drawn kind of weather. The active flag of the night rig is the only record of
 * night, and headlights read it through the shared instance shortly after they are enabled. The
 * shared instance and the instability factor live in process-wide storage rather than in the
 * component.
 */
#include "road/Environment.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/Extensions.h"
#include "frame/ProcessStatics.h"
#include "road/Road.h"
#include "road/RoadServices.h"
#include "road/Vehicle.h"

namespace Zandrix {

namespace {

constexpr const char* kApplyingRandom = "Couldn't apply time of day for this job, applying random";

struct EnvironmentStatics {
    zx::Ref<Environment> instance;
    float instabilityFactor = 1.0f;
};

// An empty reference is skipped, so a scene may leave some of these objects unset.
void SwitchOff(const zx::Ref<zx::GameObject>& object) {
    if (zx::GameObject* o = object.Get())
        o->SetActive(false);
}

void SwitchOn(const zx::Ref<zx::GameObject>& object) {
    if (zx::GameObject* o = object.Get())
        o->SetActive(true);
}

// Relies on Random being the lowest enumerator and Evening the highest; a profile added outside
// that range would be treated as unknown.
bool IsKnownProfile(TimeOfDayProfile profile) {
    const int v = static_cast<int>(profile);
    return v >= static_cast<int>(TimeOfDayProfile::Random) &&
           v <= static_cast<int>(TimeOfDayProfile::Evening);
}

}  // namespace

Environment* Environment::Instance() {
    return ProcessStatics::Get<EnvironmentStatics>().instance.Get();
}

float& Environment::instabilityFactor() {
    return ProcessStatics::Get<EnvironmentStatics>().instabilityFactor;
}

void Environment::OnCreate() {
    ProcessStatics::Get<EnvironmentStatics>().instance = this;
}

bool Environment::IsNight() const {
    const zx::GameObject* night = NightLight.Get();
    return night && night->activeSelf();
}

// ActiveLight and the instability factor are left as they were; only the objects' active flags
// change.
void Environment::SwitchAllOff() {
    for (const zx::Ref<zx::GameObject>* o :
         {&SunLignt, &MorningLight, &EveningLignt, &NightLight, &HeavyRainParticle, &SnowParticle,
          &LightRainParticle, &NightStreetLights, &FlashManager, &Sign})
        SwitchOff(*o);
}

void Environment::SetTimeOfDay() {
    SwitchAllOff();
    TimeOfDayProfile profile = TimeOfDayProfile::Noon;
    if (road::IsTutorialFinished()) {
        if (road::AreJobsActive()) {
            // The job's number is cast unchecked here because SetProfile does the range check.
            profile = static_cast<TimeOfDayProfile>(road::JobTimeOfDayProfile());
        } else {
            zx::Log::Warning(kApplyingRandom);
            profile = TimeOfDayProfile::Random;
        }
    }
    SetProfile(profile);
}

void Environment::SetProfile(TimeOfDayProfile profile) {
    SwitchAllOff();
    if (!IsKnownProfile(profile)) {
        // A job file may carry any number: fall back rather than end the scene.
        zx::Log::Warning(kApplyingRandom);
        profile = TimeOfDayProfile::Random;
    }
    // Random is settled before the switch: a draw of 0.3 gives night, while 0.7 gives
    // RandomDaylight, which then draws one of the three daylight rigs.
    if (profile == TimeOfDayProfile::Random)
        profile =
            zx::Random::value() < 0.5f ? TimeOfDayProfile::Night : TimeOfDayProfile::RandomDaylight;
    switch (profile) {
        case TimeOfDayProfile::RandomDaylight: {
            const zx::Ref<zx::GameObject>* lights[] = {&MorningLight, &SunLignt, &EveningLignt};
            SetDaylight(lights[zx::Random::Range(0, 3)]->Get());
            break;
        }
        case TimeOfDayProfile::Morning:
            SetDaylight(MorningLight.Get());
            break;
        case TimeOfDayProfile::Noon:
            SetDaylight(SunLignt.Get());
            break;
        case TimeOfDayProfile::Evening:
            SetDaylight(EveningLignt.Get());
            break;
        case TimeOfDayProfile::Night:
            NightTimeMode();
            break;
        // Cannot be reached, since Random was replaced above; the case keeps the switch complete
        // over the enumerators.
        case TimeOfDayProfile::Random:
            break;
    }
}

// A null light still replaces ActiveLight, leaving it empty, and the sign is shown all the same.
void Environment::SetDaylight(zx::GameObject* light) {
    ActiveLight = light;
    if (light)
        light->SetActive(true);
    SwitchOn(Sign);
}

void Environment::NightTimeMode() {
    SwitchOn(NightLight);
    ActiveLight = NightLight;
    SwitchOn(NightStreetLights);
    SwitchOn(Sign);
    // One draw decides the weather: 80 brings heavy rain with lightning, 20 light rain, and
    // everything from 33 to 66 snow. Each branch sets particles, factor and sound together, so
    // they have to be changed together.
    const int w = zx::Random::Range(0, 100);
    if (w > 66) {
        SwitchOn(HeavyRainParticle);
        SwitchOn(FlashManager);
        instabilityFactor() = 1.2f;
        PlayWeatherSoundLater(&road::PlayHeavyRain);
    } else if (w <= 32) {
        SwitchOn(LightRainParticle);
        instabilityFactor() = 1.1f;
        PlayWeatherSoundLater(&road::PlayLightRain);
    } else {
        SwitchOn(SnowParticle);
        instabilityFactor() = 1.5f;
        PlayWeatherSoundLater(&road::PlayWindSound);
    }
}

void Environment::PlayWeatherSoundLater(void (*play)()) {
    Extensions::WaitAndDo(*this, 0.1f, play);
}

void Environment::StopAllSounds() {
    road::StopWeatherSounds();
}

// Angles of (30, 40, 0) have length 50 and normalise to (0.6, 0.8, 0), which gives the offset
// (0.8, 0.6). A length near zero is not divided by, so the tiny angles are used as they are.
void LightSourceCamera::OnStart() {
    zx::Vec3 e = LightRotation;
    const float length = e.Length();
    if (length > 1e-6f)
        e = e / length;
    ShadowOffset = {e.y, e.x};
}

void Headlight::OnCreate() {
    if (!Vehicle)
        Vehicle = GetComponentInParent<Zandrix::Vehicle>();
    if (Zandrix::Vehicle* v = Vehicle.Get())
        headlightSprite = v->HeadlightSprite;
}

void Headlight::OnEnabled() {
    // Night is tested when the delay ends, not when the object is enabled, so a profile applied in
    // between still counts. With no environment the sprite is cleared, as by day.
    Extensions::WaitAndDo(*this, 0.1f, [this] {
        auto* renderer = GetComponent<zx::SpriteRenderer>();
        if (!renderer)
            return;
        Environment* environment = Environment::Instance();
        renderer->SetSprite(environment && environment->IsNight() ? headlightSprite : nullptr);
    });
}

void MovingStreetLight::OnStart() {
    if (startMarker && endMarker)
        movementDirection = endMarker->transform().position() - startMarker->transform().position();
}

void MovingStreetLight::OnFrame() {
    if (!road_)
        road_ = road::CurrentRoad();
    Road* road = road_.Get();
    if (!road || !road->shouldMove || !startMarker || !endMarker)
        return;
    const float length = movementDirection.Length();
    // Markers that lie on the same point give a zero direction instead of a division by zero.
    const zx::Vec3 unit = length > 1e-6f ? movementDirection / length : zx::Vec3();
    const zx::Vec3 step =
        unit * (road->SpeedAsPercentOfScreenHeight * zx::Time::timeScale() * speedModifier);
    const zx::Vec3 here = transform().position();
    // With a step of 0.25, a light 0.3 from the end marker still moves, while one 0.2 away goes
    // straight to the start marker. The test comes before the move, so the light does not
    // overshoot, and the leftover distance is not carried over.
    if (zx::Vec3::Distance(here, endMarker->transform().position()) > step.Length())
        transform().SetPosition(here + step);
    else
        transform().SetPosition(startMarker->transform().position());
}

void SignLayerFix::OnStart() {
    if (auto* renderer = GetComponent<zx::SpriteRenderer>())
        renderer->SetSortingLayer("SignLayer");
}

}  // namespace Zandrix

// The player's car: the staged damage looks (overlay, headlights, sparks, smoke) and the skid
// marks of its hits.
#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxShape.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/GameManager.h"
#include "road/effects/HealthIndicatorOverlay.h"
#include "road/effects/SkidMarksTest.h"
#include "road/player/VehicleController.h"

namespace Zandrix {

namespace {

// The cast goes through unsigned char because std::tolower is undefined for negative values, which
// a plain char can hold for bytes above 127. The text comes in by value, so the caller's name
// keeps its case.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Destroys every child whose name, in lower case, contains part.
void DestroyChildrenNamed(zx::GameObject* holder, const std::string& part) {
    // An empty holder means there is nothing to remove, so the smoke can be stopped on a car that
    // has no smoke holder.
    if (!holder)
        return;
    for (zx::Transform* child : holder->transform().children())
        if (Lower(child->gameObject().name).find(part) != std::string::npos)
            zx::Destroy(child->gameObject());
}

}  // namespace

// The order of the rows matters: ApplyDamageThresholdFXs runs them from top to bottom, and one
// heavy hit can cross several at once. A light's flickering row has to stand above its off row, or
// the flicker would start after the light went out and switch it on again.
const VehicleController::DamageThreshold VehicleController::DamageThresholds[7] = {
    {0.9f, PlayerDamageEffectType::FirstLightFlickering},
    {0.6f, PlayerDamageEffectType::FirstLightOff},
    {0.6f, PlayerDamageEffectType::SecondLightFlickering},
    {0.3f, PlayerDamageEffectType::SecondLightOff},
    {0.9f, PlayerDamageEffectType::ElectricSparksFromEngine},
    {0.6f, PlayerDamageEffectType::LightSmokeFromEngine},
    {0.3f, PlayerDamageEffectType::HeavySmokeFromEngine},
};

// The switch has no default, so a compiler that warns about unhandled enumerators can point at a
// newly added effect. The return after it serves values outside the enumeration.
const char* PlayerDamageEffectTypeName(PlayerDamageEffectType effect) {
    switch (effect) {
        case PlayerDamageEffectType::FirstLightFlickering:
            return "FirstLightFlickering";
        case PlayerDamageEffectType::FirstLightOff:
            return "FirstLightOff";
        case PlayerDamageEffectType::SecondLightFlickering:
            return "SecondLightFlickering";
        case PlayerDamageEffectType::SecondLightOff:
            return "SecondLightOff";
        case PlayerDamageEffectType::ElectricSparksFromEngine:
            return "ElectricSparksFromEngine";
        case PlayerDamageEffectType::LightSmokeFromEngine:
            return "LightSmokeFromEngine";
        case PlayerDamageEffectType::HeavySmokeFromEngine:
            return "HeavySmokeFromEngine";
    }
    return "Unknown";
}

void VehicleController::MakeHealthIndicatorOverlay() {
    zx::Engine& engine = gameObject().engine();
    // With no template the overlay reference stays as it was. Users of the overlay test the
    // reference first, so a car without one still gets its other damage effects.
    if (!engine.HasTemplate(HealthIndicatorOverlayTemplate))
        return;
    zx::GameObject* overlay = engine.Instantiate(HealthIndicatorOverlayTemplate, &transform());
    if (!overlay)
        return;
    if (auto* renderer = overlay->GetComponent<zx::SpriteRenderer>())
        renderer->SetSprite(HealthStateSprite);
    // The type is written with its namespace because the member of the same name hides it inside
    // the class.
    HealthIndicatorOverlay = overlay->GetComponent<Zandrix::HealthIndicatorOverlay>();
}

// Picks two different children at random as the first and second headlight, so the light that
// fails first can differ from car to car. An absent or inactive group leaves both references
// untouched.
void VehicleController::DetermineHeadlights() {
    zx::GameObject* group = HeadLights.Get();
    if (!group || !group->activeSelf())
        return;
    std::vector<zx::GameObject*> lights;
    for (zx::Transform* child : group->transform().children())
        if (Lower(child->gameObject().name).find("headlight") != std::string::npos)
            lights.push_back(&child->gameObject());
    // A group with fewer than two leaves the missing ones empty: their effects do nothing.
    if (lights.empty())
        return;
    const int first = zx::Random::Range(0, static_cast<int>(lights.size()));
    firstHeadlight = lights[static_cast<size_t>(first)];
    // The chosen light leaves the list before the second draw, so one light cannot fill both
    // roles. With lights A, B and C and a first draw of 1, B becomes the first headlight and the
    // second is drawn from A and C.
    lights.erase(lights.begin() + first);
    if (!lights.empty())
        secondHeadlight =
            lights[static_cast<size_t>(zx::Random::Range(0, static_cast<int>(lights.size())))];
}

// Takes health as a fraction, compares it with the fraction of the previous call and runs the
// steps crossed in between. The overlay gets every value, whether or not a step is crossed.
void VehicleController::ApplyDamageThresholdFXs(float percentage) {
    if (Zandrix::HealthIndicatorOverlay* overlay = HealthIndicatorOverlay.Get())
        overlay->SetHealth(percentage);
    for (const DamageThreshold& step : DamageThresholds) {
        // A step runs when health passes down through it, landing exactly on it included. Falling
        // from 1.0 to 0.5 runs the five rows at 0.9 and 0.6; a further fall to 0.25 runs the two
        // at 0.3. Staying at 0.6 repeats nothing, because 0.6 is not below the processed 0.6.
        if (percentage <= step.threshold && step.threshold < percentageProcessed) {
            zx::Log::Error(zx::Format("Applying damage threshold {0}, with effect {1}",
                                      step.threshold, PlayerDamageEffectTypeName(step.effect)));
            ProcessEffectType(step.effect);
        }
    }
    // Stored after the loop, since every row must be compared with the same earlier value. It also
    // follows health upwards, so after a repair the steps can run again on the next fall.
    percentageProcessed = percentage;
}

void VehicleController::ProcessEffectType(PlayerDamageEffectType effect) {
    switch (effect) {
        case PlayerDamageEffectType::FirstLightFlickering:
            // The handle is kept so that TurnHeadlightOff and StopAllDamageEffects can end the
            // flicker, which otherwise loops for as long as the light exists.
            firstLightFlickeringCoroutine = StartRoutine(FlickerHeadlight(firstHeadlight));
            break;
        case PlayerDamageEffectType::FirstLightOff:
            TurnHeadlightOff(firstHeadlight.Get());
            break;
        case PlayerDamageEffectType::SecondLightFlickering:
            secondLightFlickeringCoroutine = StartRoutine(FlickerHeadlight(secondHeadlight));
            break;
        case PlayerDamageEffectType::SecondLightOff:
            TurnHeadlightOff(secondHeadlight.Get());
            break;
        case PlayerDamageEffectType::ElectricSparksFromEngine:
            StartEngineElectricSparks();
            break;
        case PlayerDamageEffectType::LightSmokeFromEngine:
            StartLightEngineSmoke();
            break;
        case PlayerDamageEffectType::HeavySmokeFromEngine:
            StartHeavyEngineSmoke();
            break;
    }
}

// Toggles the light after random pauses of 0.1 to 0.5 seconds, without an end of its own while the
// light lives. It holds a reference instead of a raw pointer because the light may be destroyed
// during a pause.
zx::Routine VehicleController::FlickerHeadlight(zx::Ref<zx::GameObject> headlight) {
    if (!headlight)
        co_return;
    for (;;) {
        co_await zx::WaitSeconds{zx::Random::Range(0.1f, 0.5f)};
        // Resolved again after each wait; a pointer taken before the wait could be stale by now.
        zx::GameObject* light = headlight.Get();
        if (!light)
            co_return;
        light->SetActive(!light->activeSelf());
    }
}

void VehicleController::TurnHeadlightOff(zx::GameObject* headlight) {
    if (!headlight)
        return;
    // The light's identity selects the routine to stop: anything that is not the first headlight
    // is treated as the second. The stop comes before the switch-off, or a later toggle would
    // light the lamp again.
    if (headlight == firstHeadlight.Get())
        firstLightFlickeringCoroutine.Stop();
    else
        secondLightFlickeringCoroutine.Stop();
    headlight->SetActive(false);
}

void VehicleController::StartEngineElectricSparks() {
    if (zx::GameObject* sparks = EngineSparksHolder.Get())
        sparks->SetActive(true);
}

void VehicleController::StartLightEngineSmoke() {
    // The flag is raised even if there is no holder and no particles appear, so it records the
    // damage stage and not the presence of smoke.
    isLightEngineSmokePlaying = true;
    zx::GameObject* holder = EngineSmokeHolder.Get();
    zx::GameObject* smoke =
        holder ? GameManager::Instance().PlayLightSmokeParticles(holder->transform()) : nullptr;
    // The name is the link to StopLightEngineSmoke, which keeps no pointer and searches the
    // holder's children. In lower case the constant has to contain "light engine smoke", or the
    // smoke could not be found again.
    if (smoke)
        smoke->name = LightEngineSmokeName;
    zx::Log::Error("Playing Light Smoke");
}

void VehicleController::StartHeavyEngineSmoke() {
    isHeavyEngineSmokePlaying = true;
    zx::GameObject* holder = EngineSmokeHolder.Get();
    zx::GameObject* smoke =
        holder ? GameManager::Instance().PlayHeavySmokeParticles(holder->transform()) : nullptr;
    // As with the light smoke, StopHeavyEngineSmoke finds the particles by this name, so the
    // constant and the search text there must be changed together.
    if (smoke)
        smoke->name = HeavyEngineSmokeName;
}

void VehicleController::StopLightEngineSmoke() {
    isLightEngineSmokePlaying = false;
    DestroyChildrenNamed(EngineSmokeHolder.Get(), "light engine smoke");
}

void VehicleController::StopHeavyEngineSmoke() {
    isHeavyEngineSmokePlaying = false;
    DestroyChildrenNamed(EngineSmokeHolder.Get(), "heavy engine smoke");
}

// Returns the car to its undamaged look: full overlay, no smoke, sparks off and headlights on. It
// may be called when no effect is running, since the stops then find nothing to remove.
void VehicleController::StopAllDamageEffects() {
    if (Zandrix::HealthIndicatorOverlay* overlay = HealthIndicatorOverlay.Get())
        overlay->SetHealth(1.0f);
    StopLightEngineSmoke();
    StopHeavyEngineSmoke();
    if (zx::GameObject* sparks = EngineSparksHolder.Get())
        sparks->SetActive(false);
    zx::GameObject* first = firstHeadlight.Get();
    zx::GameObject* second = secondHeadlight.Get();
    if (first && second) {
        // Both flickers end before the lamps are lit; a routine still running would switch them
        // off again at its next toggle.
        firstLightFlickeringCoroutine.Stop();
        secondLightFlickeringCoroutine.Stop();
        first->SetActive(true);
        second->SetActive(true);
    }
}

void VehicleController::StartSkidMarks() {
    for (const auto& emitter : skidControllers)
        if (SkidMarksTest* skid = emitter.Get())
            skid->StartSkidMarks(1.0f);
}

// The base class goes first because the skid emitters are placed from the size of the body
// collider. The other way round they would sit at the corners of the old size.
void VehicleController::FitCollidersToSprite() {
    Vehicle::FitCollidersToSprite();
    InstantiateSkidMarks();
}

void VehicleController::InstantiateSkidMarks() {
    for (SkidMarksTest* old : gameObject().GetComponentsInChildren<SkidMarksTest>(true))
        if (&old->gameObject() != &gameObject())
            zx::Destroy(old->gameObject());
    const zx::BoxShape* body = BodyCollider.Get();
    if (!body || skidmarkPrefab.empty())
        return;
    const zx::Vec2 size = body->size();
    zx::Engine& engine = gameObject().engine();
    // One emitter goes to each rear corner, 0.2 units in from the side and from the back edge. A
    // body 2 wide and 4 long puts them at x = -0.8 and 0.8, y = -1.8, relative to the car.
    for (float side : {-1.0f, 1.0f}) {
        zx::GameObject* emitter = engine.Instantiate(skidmarkPrefab, &transform());
        if (emitter)
            emitter->transform().SetLocalPosition(
                {side * (size.x / 2.0f - 0.2f), 0.2f - size.y / 2.0f, 0.0f});
    }
}

}  // namespace Zandrix

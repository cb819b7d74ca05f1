#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "road/TimeOfDayProfile.h"

namespace zx {
class Sprite;
}

namespace Zandrix {

class Road;
class Vehicle;

/// The run's time of day and weather in the driving scene: switches the matching light rig,
/// weather particles and night street lights on, starts the weather sound, and records the
/// active light (its direction gives the drop shadows) and the instability factor.
class Environment : public zx::Component {
public:
    /// The environment of the current driving scene (set when it wakes), or null.
    static Environment* Instance();
    /// 1 when the process starts; each night's weather sets it (heavy rain 1.2, light rain 1.1,
    /// snow 1.5) and daylight leaves it, so it carries over into later runs. The player's car's
    /// recovery from a hit lasts instabilityFactor x 3.5 / stability.
    static float& instabilityFactor();

    // The four light rigs; each carries a LightSourceCamera.
    zx::Ref<zx::GameObject> MorningLight;
    zx::Ref<zx::GameObject> SunLignt;
    zx::Ref<zx::GameObject> EveningLignt;
    zx::Ref<zx::GameObject> NightLight;
    // Weather particle effects.
    zx::Ref<zx::GameObject> HeavyRainParticle;
    zx::Ref<zx::GameObject> SnowParticle;
    zx::Ref<zx::GameObject> LightRainParticle;
    /// Street lights shown at night.
    zx::Ref<zx::GameObject> NightStreetLights;
    /// The lightning flashes shown with heavy rain.
    zx::Ref<zx::GameObject> FlashManager;
    /// Shown once a profile is applied, at any time of day.
    zx::Ref<zx::GameObject> Sign;
    /// The light rig switched on by the last profile.
    zx::Ref<zx::GameObject> ActiveLight;

    /// Applies the run's profile: noon while the tutorial is unfinished, else the active job's,
    /// else (with the warning "Couldn't apply time of day for this job, applying random") Random.
    void SetTimeOfDay();
    /// Applies one profile after switching everything off. A value outside the six logs the
    /// warning above and applies Random.
    void SetProfile(TimeOfDayProfile profile);
    /// The night rig is on.
    bool IsNight() const;
    bool IsDay() const { return !IsNight(); }
    /// Stops the heavy-rain, light-rain and wind sounds.
    void StopAllSounds();

    void OnCreate() override;

private:
    void SwitchAllOff();
    void SetDaylight(zx::GameObject* light);
    void NightTimeMode();
    void PlayWeatherSoundLater(void (*play)());
};

/// On each light rig: the drop-shadow offset of its light, computed when it starts.
class LightSourceCamera : public zx::Component {
public:
    /// Euler angles in degrees of the rig's light (as the light is turned in the scene).
    zx::Vec3 LightRotation;
    /// The shadow offset: the light's angles normalised, y component first.
    zx::Vec2 ShadowOffset;

    void OnStart() override;
};

/// On a vehicle's headlight sprite object: shows the car's headlight glow only at night, decided
/// 0.1 s after each enable.
class Headlight : public zx::Component {
public:
    /// The car it belongs to (found on the object or above it when not set).
    zx::Ref<Zandrix::Vehicle> Vehicle;
    /// The glow taken from the car.
    const zx::Sprite* headlightSprite = nullptr;

    void OnCreate() override;
    void OnEnabled() override;
};

/// A street light that drifts down with the road and jumps back to its start when it arrives.
/// Its step is per frame, so its speed follows the frame rate.
class MovingStreetLight : public zx::Component {
public:
    float speedModifier = 1.0f;
    zx::Ref<zx::GameObject> startMarker;
    zx::Ref<zx::GameObject> endMarker;
    /// End marker minus start marker, taken when it starts.
    zx::Vec3 movementDirection;

    void OnStart() override;
    void OnFrame() override;

private:
    zx::Ref<Road> road_;  // looked up again when gone
};

/// Puts a sign's renderer on the sorting layer "SignLayer" when it starts.
class SignLayerFix : public zx::Component {
public:
    void OnStart() override;
};

}  // namespace Zandrix

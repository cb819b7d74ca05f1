/*
 * Moves a bomb each frame in one of two ways: down with the road, or toward the player's car while
 * the magnet power-up is active. The magnet is asked about every frame, so a bomb changes over in
 * mid-flight. Both ways multiply by bombSpeed, so the wreck event stops either by setting it to 0.
 */
#include "road/pickups/bombs.h"

#include <cmath>

#include "engine/core/Time.h"
#include "frame/Audio.h"
#include "frame/Bus.h"
#include "progression/Powerup.h"
#include "road/Road.h"
#include "road/effects/SkidMarksMovmentTest.h"
#include "road/pickups/PickupShared.h"
#include "road/player/VehicleController.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/PregamePowerupPanel.h"

namespace Zandrix {

namespace {

bool IsMagnetActive() {
    const DrivingSceneCanvasController* screen = DrivingSceneCanvasController::Instance();
    const PregamePowerupPanel* panel = screen ? screen->PregamePowerupPanel.Get() : nullptr;
    return panel && panel->IsPowerupTypeActive<BombMagnetPowerup>();
}

// Unit length in three dimensions; a zero vector stays zero, so a bomb on the car stays put.
zx::Vec3 Normalised(zx::Vec3 v) {
    const float length = v.Length();
    return length > 1e-5f ? v / length : zx::Vec3{};
}

}  // namespace

void bombs::OnStart() {
    track = pickup::SceneRoad();
    bombSpeed = SkidMarksMovmentTest::Speed;
    Bus::Instance().Wrecked.Add(*this, [this] { bombSpeed = 0.0f; });
}

void bombs::OnFrame() {
    if (!IsMagnetActive()) {
        pickup::Scroll(*this, track.Get(), bombSpeed);
        return;
    }
    if (!playedMagnetSound) {
        // Set even when there is no audio manager, so the sound is tried once per bomb.
        playedMagnetSound = true;
        if (Audio* audio = Audio::Instance())
            audio->PlayMagnetExplosion();
    }
    const VehicleController* car = VehicleController::Instance();
    if (!car)
        return;
    zx::Vec3 toward = Normalised(car->transform().position() - transform().position());
    // Flattened after normalising, so a depth gap slows the bomb on screen: an offset of (3, 0, 4)
    // becomes (0.6, 0, 0.8), then (0.6, 0, 0), which is 60 % of bombSpeed.
    toward.z = 0.0f;
    transform().Translate(toward * (bombSpeed * zx::Time::deltaTime()));
}

void bombs::OnTriggerStay(zx::BoxShape& other) {
    pickup::LeaveAtWall(*this, other);
}

}  // namespace Zandrix

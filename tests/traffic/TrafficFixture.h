#pragma once

#include <memory>
#include <string>

#include "frame/FlagsHelper.h"
#include "road/LaneSpawn.h"
#include "road/player/PlayerFixture.h"
#include "scenes/PoliceTemplates.h"
#include "scenes/TrafficTemplates.h"
#include "traffic/AutonomousVehicleLibrary.h"
#include "traffic/CarSpawner.h"
#include "traffic/CivilianVehicle.h"
#include "traffic/PoliceVehicleLibrary.h"

namespace traffictest {

/// The small driving world of the player's car tests, with the game's traffic catalogue (the
/// civilian templates and the roadblock police cars) and police library, the first thumb press made
/// and full time. The director's own routines are stopped, so that no mode switch interferes.
class TrafficFixture : public playertest::PlayerFixture {
protected:
    Zandrix::CarSpawner* director = nullptr;

    void SetUp() override {
        PlayerFixture::SetUp();
        director = Zandrix::CarSpawner::Instance();
        ASSERT_NE(director, nullptr);
        director->StopAllRoutines();
        Zandrix::RegisterPoliceTemplates(*engine);
        director->PoliceVehicleLibrary = Zandrix::MakePoliceVehicleLibrary();
        director->AutonomousVehicleLibrary =
            Zandrix::RegisterTrafficTemplates(*engine, director->PoliceVehicleLibrary.get());
        director->Road = road;
        screen->ThumbHasBeenPressedForTheFirstTime = true;
        Zandrix::Tweaks& t = Zandrix::GameManager::Instance().Settings.Tweaks;
        t.AutonomousVehicleMinSpeed = 0.8f;
        t.AutonomousVehicleMaxSpeed = 1.2f;
        t.AVLaneSwitchProbability = 0.0f;
        // The waiting car holds slow motion; these tests need only its colliders and flags.
        car->SetEnabled(false);
        FullSpeed();
        log.Clear();
    }

    /// Sets the road's speed in world units per second.
    void SetRoadSpeed(float worldUnitsPerSecond) {
        road->SpeedAsPercentOfScreenHeight = worldUnitsPerSecond / road->ScreenHeight;
    }
    /// Marks the lane points ahead free or taken.
    void SetLanesFree(bool free) {
        for (const auto& point : director->LaneSpawnsAhead)
            point->CanSpawn->canSpawnCar = free;
    }
    /// A civilian vehicle of the catalogue at a place, started.
    Zandrix::CivilianVehicle* Spawn(const std::string& name, zx::Vec3 at) {
        zx::GameObject* o = engine->Instantiate(name, at, 0.0f);
        Frames(1);
        return o ? o->GetComponent<Zandrix::CivilianVehicle>() : nullptr;
    }
    size_t EnemyCars() const { return engine->FindAllWithTag("EnemyCar").size(); }
    /// Leaves only the civilian entries in the catalogue.
    void DropPoliceEntries() {
        auto& entries = director->AutonomousVehicleLibrary->AutonomousVehicles;
        std::erase_if(entries, [](const Zandrix::AutonomousVehicleTemplate& e) {
            return Zandrix::FlagsHelper::IsSet(e.Type, Zandrix::VehicleType::PoliceVehicle);
        });
    }
};

}  // namespace traffictest

#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/services/Services.h"
#include "frame/GameManager.h"
#include "frame/Preferences.h"
#include "frame/SerializationPaths.h"
#include "road/Environment.h"
#include "road/PlayableVehicleLibrary.h"
#include "road/VehicleFactory.h"
#include "road/player/VehicleController.h"
#include "scenes/DrivingScene.h"
#include "scenes/GameSetup.h"
#include "scenes/ManagerTemplates.h"
#include "traffic/AutonomousVehicle.h"
#include "traffic/CarSpawner.h"
#include "traffic/HeatLevelManager.h"
#include "traffic/PoliceFollower.h"
#include "traffic/PoliceRodeBlock.h"

namespace drivingtest {

/// The game registered headless as the program registers it (the driving scene, its sound rig
/// and interface templates among it), a store in which the tutorial is finished, and the game
/// manager made from its template, not yet started, that will not ask for the remote tuning.
/// Returns the vehicle catalogue the game manager, the vehicle factory and the scene share.
inline std::shared_ptr<Zandrix::PlayableVehicleLibrary> RegisterDrivingGame(zx::Engine& engine) {
    Zandrix::LaunchOptions options;
    options.headless = true;
    Zandrix::RegisterGame(engine, options);
    Zandrix::Preferences::SetBool(Zandrix::Preferences::Keys::IsTutorialFinished, true);
    zx::GameObject* manager = engine.Instantiate(Zandrix::ManagerTemplateNames::GameManager);
    auto& game = *manager->GetComponent<Zandrix::GameManager>();
    game.BypassRemote = true;
    return game.VehicleLibrary;
}

/// The game registered as above, the game manager started with the built-in tuning file, the
/// heat-level manager from its template over the saved built-in heat levels, and the prop
/// spawner from its template. Nothing is loaded yet.
inline std::shared_ptr<Zandrix::PlayableVehicleLibrary> SetUpDrivingGame(zx::Engine& engine) {
    auto catalogue = RegisterDrivingGame(engine);
    Zandrix::GameManager& manager = Zandrix::GameManager::Instance();
    engine.Instantiate(Zandrix::ManagerTemplateNames::PropSpawner);
    engine.RunFrames(1);
    manager.StopAllRoutines();
    const auto text = zx::ReadFileText(std::string(ZANDRIX_CONTENT_DIR) + "/settings.json");
    if (!text || !manager.Settings.Deserialize(*text))
        zx::Log::Error("The built-in settings.json did not load");

    // The heat levels as a later start finds them: the shipped file saved in the content folder.
    const auto levels =
        zx::ReadFileText(std::string(ZANDRIX_CONTENT_DIR) + "/heatlevel-library.json");
    const std::string folder = Zandrix::SerializationPaths::PersistentPath();
    if (!levels || !zx::CreateFolders(folder) ||
        !zx::WriteFileAtomic(folder + "heatlevel-library.json", *levels))
        zx::Log::Error("The built-in heatlevel-library.json could not be saved");
    engine.Instantiate(Zandrix::ManagerTemplateNames::HeatLevelManager);
    engine.RunFrames(1);
    return catalogue;
}

/// Noon in the loaded driving scene. The random time of day follows every earlier draw of the
/// scene's random source (the traffic's among them), and a night's tint, street lights and
/// headlights change the colours that window tests measure.
inline void SetDaylight() {
    if (Zandrix::Environment* environment = Zandrix::Environment::Instance())
        environment->SetProfile(Zandrix::TimeOfDayProfile::Noon);
}

/// No civilian traffic in the loaded driving scene, for runs that must last until something
/// else comes (a pick-up, a lane bank) and would otherwise end in the traffic.
inline void WithoutTraffic() {
    if (Zandrix::CarSpawner* director = Zandrix::CarSpawner::Instance())
        director->testingMode = Zandrix::CarSpawner::TestingMode::Chasers;
}

/// The loaded driving scene at a time of day, its player's car built again under that sky; the
/// new car, or null.
inline Zandrix::VehicleController* RebuildCarAt(zx::Engine& engine,
                                                Zandrix::TimeOfDayProfile profile) {
    Zandrix::Environment::Instance()->SetProfile(profile);
    zx::Destroy(Zandrix::VehicleController::Instance()->gameObject());
    engine.RunFrames(1);
    Zandrix::VehicleFactory::Instance().InstantiatePlayerVehicle(false);
    engine.RunFrames(2);
    return Zandrix::VehicleController::Instance();
}

/// A dry tank before the one free refill, on a clock set at now: every canister refills in 30
/// minutes.
inline void DryTank() {
    zx::Clock& clock = zx::Services::Current().clock();
    clock.Set(clock.Now());
    const int n = Zandrix::GameManager::Instance().Settings.Tweaks.MaxFuelCanisters;
    Zandrix::Preferences::SetCannisterRenewalDates(
        Zandrix::Preferences::Keys::CannisterRenewalDates,
        std::vector<zx::DateTime>(static_cast<size_t>(n), clock.Now().AddMinutes(30.0)));
}

/// The car's hit points run out, its shield off, and 3 s of game time pass: the run ends and its
/// continue offer (or none) comes. Returns false without a car.
inline bool WreckTheCar(zx::Engine& engine) {
    Zandrix::VehicleController* car = Zandrix::VehicleController::Instance();
    if (!car)
        return false;
    car->InvencibleMode = false;
    car->TakeDamage(100000);
    engine.RunFrames(3 * 60, 1.0f / 60.0f);
    return true;
}

/// A player past the onboarding (both freebies taken, greeted in arcade mode), with 1000 coins,
/// in arcade mode instead of the story.
inline void PastTheOnboardingInArcade() {
    using Zandrix::Preferences;
    for (auto key : {Preferences::Keys::IsOnBoardingFinished,
                     Preferences::Keys::HasCollectedOnboardingFreecashFreebie,
                     Preferences::Keys::HasCollectedOnboardingContinueFreebie,
                     Preferences::Keys::HasGreetedCharacterOnArcadeMode})
        Preferences::SetBool(key, true);
    Preferences::SetString(Preferences::Keys::InitGameFirstTime, "false");
    Preferences::SetCoins(1000);
    using Zandrix::GameplayMode;
    Zandrix::GameManager::Mode() =
        static_cast<GameplayMode>((static_cast<int>(Zandrix::GameManager::Mode()) &
                                   ~static_cast<int>(GameplayMode::StoryMode)) |
                                  static_cast<int>(GameplayMode::Arcade));
}

/// Screen pixels of the middle of the start area (the bottom 30 % of the height, between 30 %
/// and 70 % of the width).
inline zx::Vec2 StartAreaMiddle(zx::Engine& engine) {
    const zx::Input& input = engine.GetSystem<zx::Input>();
    return {0.5f * static_cast<float>(input.screenWidth()),
            0.15f * static_cast<float>(input.screenHeight())};
}

/// Clears the traffic and puts a bus right at the car's nose: however fast the bus turns out
/// to drive, the car runs into it. Returns the coins it pays (0 when it could not be built).
inline int BusAtTheNose(zx::Engine& engine, const Zandrix::VehicleController& car) {
    Zandrix::CarSpawner::Instance()->RemoveAllCars();
    engine.RunFrames(1, 1.0f / 60.0f);
    const zx::Vec3 at = car.transform().position();
    zx::GameObject* bus = engine.Instantiate("Traffic_Bus_Yellow", {at.x, at.y + 2.0f, 0.0f}, 0);
    return bus ? bus->GetComponent<Zandrix::AutonomousVehicle>()->ScoreEarned : 0;
}

/// The player's answer to the chase in runs that do not steer: a police car of the wave (a
/// stopper, a chaser, a roadblock car) that has stayed within reach of the car (3 units) for
/// two seconds is shoved off the road. A car that never steers would otherwise keep them on
/// the screen for good (a stopper settles ahead of it, a chaser presses on it, a wreck pushed
/// ahead of an invincible car holds a roadblock car), and the wave never clears.
class PoliceShover {
public:
    /// Call once a frame; the number of police cars shoved off so far.
    int Frame(zx::Engine& engine, const Zandrix::VehicleController& car) {
        const zx::Vec3 at = car.transform().position();
        for (Zandrix::AutonomousVehicle* police :
             engine.FindAllOfType<Zandrix::AutonomousVehicle>()) {
            if (!dynamic_cast<Zandrix::PoliceFollower*>(police) &&
                !dynamic_cast<Zandrix::PoliceRodeBlock*>(police))
                continue;
            zx::GameObject& o = police->gameObject();
            if ((o.transform().position() - at).Length() > 3.0f) {
                near_.erase(&o);
                continue;
            }
            const float since = near_.emplace(&o, zx::Time::time()).first->second;
            if (zx::Time::time() - since >= 2.0f) {
                near_.erase(&o);
                engine.Destroy(o);
                ++shoved_;
            }
        }
        return shoved_;
    }

private:
    std::map<const zx::GameObject*, float> near_;
    int shoved_ = 0;
};

}  // namespace drivingtest

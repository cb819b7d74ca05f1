// The real driving scene, headless and seeded: every picture and sound a run draws or plays is
// made while "main" loads, so that no driving frame generates art (a spawn would hitch); the
// home's start leaves the driving's art to that load.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "art/Sounds.h"
#include "art/Sprites.h"
#include "e2e/driving/BombBlastScene.h"
#include "e2e/driving/DrivingGame.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/input/InputScript.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "frame/Bus.h"
#include "frame/LoadingScreen.h"
#include "road/LaneBank.h"
#include "road/pickups/bombs.h"
#include "road/pickups/coins.h"
#include "road/player/VehicleController.h"
#include "support/EngineTest.h"
#include "traffic/CivilianVehicle.h"
#include "traffic/PoliceFollower.h"
#include "traffic/PoliceRodeBlock.h"
#include "traffic/Prop.h"

namespace {

using Zandrix::VehicleController;

// The names of every picture and sound the engine holds.
struct MadeArt {
    std::set<std::string> sprites, sounds;

    static MadeArt Of(zx::Engine& engine) {
        const std::vector<std::string> s = engine.GetSystem<zx::Renderer>().sprites().names();
        const std::vector<std::string> c = engine.GetSystem<zx::AudioSystem>().clipNames();
        return {{s.begin(), s.end()}, {c.begin(), c.end()}};
    }
    size_t size() const { return sprites.size() + sounds.size(); }
    // What this holds that an earlier look did not, one name a line.
    std::string Since(const MadeArt& earlier) const {
        std::string out;
        for (const auto& [now, then] :
             {std::pair{&sprites, &earlier.sprites}, std::pair{&sounds, &earlier.sounds}})
            for (const std::string& name : *now)
                if (!then->contains(name))
                    out += name + "\n";
        return out;
    }
};

class DrivingArtTest : public zxtest::EngineTest {};

// A run of a minute and more: traffic, the props and lane banks of the road, pick-ups, the
// first chase with its police, a blast from the fire button, and the wreck that ends it with
// its continue offer.
TEST_F(DrivingArtTest, ARunMakesNoPictureOrSoundThatTheLoadOfMainDidNotMake) {
    drivingtest::SetUpDrivingGame(*engine);
    // A mode with coins on the road.
    Zandrix::GameManager::Mode() = Zandrix::GameManager::Mode() | Zandrix::GameplayMode::SpawnCoins;
    zx::Random::InitState(20261227u);
    engine->LoadScene(Zandrix::kDrivingSceneName);
    const MadeArt loaded = MadeArt::Of(*engine);

    Frames(3);
    VehicleController* car = VehicleController::Instance();
    ASSERT_NE(car, nullptr);
    engine->GetSystem<zx::Input>().Play(
        zx::InputScript().TouchDown(0, 1, drivingtest::StartAreaMiddle(*engine)));
    Frames(2);
    ASSERT_FALSE(car->prePlay) << "the touch starts the run";
    car->InvencibleMode = true;
    int chases = 0;
    Zandrix::Bus::Instance().ChasingStarted += [&chases] { ++chases; };

    drivingtest::BombBlastScene fire;
    fire.engine = engine.get();
    fire.frames = [this](int n) { Frames(n); };
    std::set<std::string> seen;
    auto look = [&](const char* kind, bool any) {
        if (any)
            seen.insert(kind);
    };
    drivingtest::PoliceShover shover;
    const std::set<std::string> all{"bombs", "coins", "lane banks", "police", "props", "traffic"};
    for (int frame = 0; frame < 60 * 150 && (frame <= 60 * 12 || seen != all); ++frame) {
        if (frame == 60 * 12) {
            // The finger lifts, the fire button shows, its tap fires a bomb.
            ASSERT_TRUE(fire.LiftAndWaitForTheFireButton());
            const int bombs = car->bombs;
            fire.TapFire();
            EXPECT_EQ(car->bombs, bombs - 1) << "a bomb was fired";
            engine->GetSystem<zx::Input>().InjectTouchDown(1,
                                                           drivingtest::StartAreaMiddle(*engine));
        }
        Frames(1);
        shover.Frame(*engine, *car);
        look("traffic", !engine->FindAllOfType<Zandrix::CivilianVehicle>().empty());
        // Roadblock cars drive in the traffic too: the police of a chase count.
        look("police", chases > 0 && (!engine->FindAllOfType<Zandrix::PoliceFollower>().empty() ||
                                      !engine->FindAllOfType<Zandrix::PoliceRodeBlock>().empty()));
        look("props", !engine->FindAllOfType<Zandrix::Prop>().empty());
        look("lane banks", !engine->FindAllOfType<Zandrix::LaneBank>().empty());
        look("coins", !engine->FindAllOfType<Zandrix::coins>().empty());
        look("bombs", !engine->FindAllOfType<Zandrix::bombs>().empty());
    }
    EXPECT_TRUE(drivingtest::WreckTheCar(*engine));
    Frames(120);

    EXPECT_EQ(seen, all) << "what the run met";
    const MadeArt after = MadeArt::Of(*engine);
    EXPECT_EQ(after.size(), loaded.size()) << "made in the run:\n" << after.Since(loaded);
}

// The home shows a handful of the game's pictures and sounds; the load of "main" behind the
// loading screen makes the rest, the set pieces a run meets only now and then among them.
TEST_F(DrivingArtTest, TheHomeMakesAFewOfThePicturesAndSoundsAndTheLoadOfMainTheRest) {
    drivingtest::SetUpDrivingGame(*engine);
    Zandrix::Preferences::SetString(Zandrix::Preferences::Keys::CurrentCar,
                                    "zandrix.pv.001.pebble");
    engine->LoadScene(Zandrix::kBootSceneIndex);
    for (int i = 0; i < 600 && engine->activeScene()->name != "start"; ++i)
        Frames(1);
    ASSERT_EQ(engine->activeScene()->name, "start");
    Frames(60);
    const MadeArt home = MadeArt::Of(*engine);
    const size_t art = Zandrix::Art::SpriteNames().size() + Zandrix::Art::SoundNames().size();
    EXPECT_LT(home.size(), art / 4) << "made by the home:\n" << home.Since({});

    Zandrix::LoadingScreen::Instance().LoadMainScreen(0.5f);
    for (int i = 0; i < 600 && engine->activeScene()->name != Zandrix::kDrivingSceneName; ++i)
        Frames(1);
    ASSERT_EQ(engine->activeScene()->name, Zandrix::kDrivingSceneName);
    EXPECT_GE(MadeArt::Of(*engine).size(), art);
}

}  // namespace

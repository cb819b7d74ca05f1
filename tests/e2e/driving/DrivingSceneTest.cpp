// The real driving scene, headless: the first touch starts the run, the car drives into the
// start of a wall in its lane and is wrecked once, and the road stops.
#include <gtest/gtest.h>

#include <memory>

#include "e2e/driving/DrivingGame.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "engine/physics/BoxShape.h"
#include "engine/services/MemoryAnalytics.h"
#include "engine/services/Services.h"
#include "frame/Bus.h"
#include "progression/Fuel.h"
#include "road/LaneSpawn.h"
#include "road/Road.h"
#include "road/camera/CameraZoom.h"
#include "road/player/VehicleController.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/LegacyBustedPanel.h"
#include "support/EngineTest.h"
#include "support/InMemoryServices.h"
#include "traffic/HeatLevelManager.h"

namespace {

using Zandrix::VehicleController;

// The fixture loads the driving scene with in-memory analytics, and each test then plays a touch
// script, advances frames by hand and reads the car, road and clock through their singletons or a
// scene search. A wreck is provoked by hanging a tagged box on the road ahead of the car and
// stepping until the car reports it. Wrecks are counted by a listener on the bus, so a repeated
// one shows as a count above one. The last test also reloads the scene to check what starts
// afresh.
class DrivingSceneTest : public zxtest::EngineTest {
protected:
    // Set in SetUp and read by SentDesignEvent; a plain pointer that the fixture does not free.
    zx::MemoryAnalytics* analytics = nullptr;

    void SetUp() override {
        // Swapped in before the game is set up and the scene loads, so events sent from then on
        // can be looked up.
        analytics = zxtest::UseMemoryAnalytics(zx::Services::Current());
        drivingtest::SetUpDrivingGame(*engine);
        engine->LoadScene(Zandrix::kDrivingSceneName);
        Frames(3);
    }

    // Null when the scene holds no road; PlaceStartOfWallAhead dereferences it unchecked, so call
    // that only with the scene loaded.
    Zandrix::Road* road() const { return engine->FindFirstOfType<Zandrix::Road>(); }

    // An object tagged "StartOfWall" on the road, distance units ahead of the car in its lane.
    void PlaceStartOfWallAhead(float distance) {
        VehicleController* car = VehicleController::Instance();
        zx::GameObject& wall = engine->CreateObject("Island");
        wall.tag = "StartOfWall";
        // The road's transform is what moves, so a child of it is carried towards the car. The
        // world position is set after parenting, which keeps the distance right wherever the road
        // has got to.
        wall.transform().SetParent(&road()->transform(), true);
        const zx::Vec3 at = car->transform().position();
        wall.transform().SetPosition({at.x, at.y + distance, 0.0f});
        wall.AddComponent<zx::BoxShape>().SetSize({1.2f, 1.0f});
    }

    bool SentDesignEvent(const std::string& name) const {
        return analytics->Has(zx::AnalyticsKind::Design, name);
    }
};

TEST_F(DrivingSceneTest, TheCarWaitsInSlowMotionUntilTheFirstTouch) {
    Frames(120);
    EXPECT_EQ(engine->FindAllOfType<Zandrix::LaneSpawn>().size(), 10u) << "both rows stay";
    VehicleController* car = VehicleController::Instance();
    ASSERT_NE(car, nullptr);
    // The name becomes part of the StartDriving analytics event, where a clone suffix would change
    // the event.
    EXPECT_EQ(car->name().find("(Clone)"), std::string::npos) << car->name();
    EXPECT_TRUE(car->prePlay);
    EXPECT_FALSE(car->isCarWrecked);
    EXPECT_FLOAT_EQ(zx::Time::timeScale(), 0.1f);
    // At a scale of 0.1, a fixed step of 0.002 s takes 0.02 s of unscaled time.
    EXPECT_NEAR(zx::Time::fixedDeltaTime(), 0.002f, 1e-6f);
    EXPECT_EQ(engine->FindAllOfType<VehicleController>().size(), 1u);
    EXPECT_NE(engine->FindFirstOfType<Zandrix::CameraZoom>(), nullptr);
    EXPECT_EQ(log.Count(zx::LogLevel::Error), 0);
}

TEST_F(DrivingSceneTest, AStartOfWallAheadWrecksTheCarOnceAndStopsTheRoad) {
    VehicleController* car = VehicleController::Instance();
    ASSERT_NE(car, nullptr);
    int wrecked = 0;
    // Subscribed before the touch, so that no wreck of the run is missed.
    Zandrix::Bus::Instance().Wrecked += [&wrecked] { ++wrecked; };
    const int fuelBefore = Zandrix::Fuel::Cannisters();

    auto& input = engine->GetSystem<zx::Input>();
    // No release is scripted: the finger stays down, which the full-speed check below relies on.
    input.Play(zx::InputScript().TouchDown(0, 1, drivingtest::StartAreaMiddle(*engine)));
    Frames(2);
    ASSERT_FALSE(car->prePlay) << "the first touch in the start area starts the run";
    EXPECT_EQ(Zandrix::Fuel::Cannisters(), fuelBefore - 1);
    EXPECT_TRUE(SentDesignEvent("StartDriving:" + car->name()));
    Frames(30);
    EXPECT_FLOAT_EQ(zx::Time::timeScale(), 1.0f) << "the held finger brings full speed";

    PlaceStartOfWallAhead(6.0f);
    // Gives up after 300 frames, so a car that never hits the wall fails the assertion instead of
    // hanging the test.
    for (int i = 0; i < 300 && !car->isCarWrecked; ++i)
        Frames(1);
    ASSERT_TRUE(car->isCarWrecked);
    EXPECT_EQ(wrecked, 1);
    EXPECT_TRUE(car->onContinueScreen);
    EXPECT_EQ(car->continueScreenCount, 0);
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "StartOfWall")) << "the wall's collider tag";

    Zandrix::Road* r = road();
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(r->shouldMove);
    // Two frames let the stop take effect before the position is sampled; the next 120 would then
    // reveal any drift.
    Frames(2);
    const float y = r->transform().position().y;
    Frames(120);
    EXPECT_FLOAT_EQ(r->transform().position().y, y) << "the road stays where it stopped";
    EXPECT_FLOAT_EQ(r->SpeedAsPercentOfScreenHeight, 0.0f);
    EXPECT_EQ(wrecked, 1) << "Wrecked is raised once";
    EXPECT_EQ(engine->FindAllOfType<Zandrix::LaneSpawn>().size(), 10u)
        << "the stopped traffic director keeps its lane rows";

    // A second of game time after the wreck the run ends: a new player is offered no continue.
    auto* screen = Zandrix::DrivingSceneCanvasController::Instance();
    // By now 122 frames have run since the wreck, about 2 s at 60 a second, so that second has
    // passed.
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->LegacyBustedPanel);
    EXPECT_TRUE(screen->LegacyBustedPanel->gameObject().activeSelf());
    EXPECT_FALSE(screen->continueGamePanel->activeSelf());
}

TEST_F(DrivingSceneTest, DecliningTheContinueKeepsTheCarWreckedWithoutASecondWreck) {
    VehicleController* car = VehicleController::Instance();
    int wrecked = 0;
    Zandrix::Bus::Instance().Wrecked += [&wrecked] { ++wrecked; };
    engine->GetSystem<zx::Input>().Play(
        zx::InputScript().TouchDown(0, 1, drivingtest::StartAreaMiddle(*engine)));
    Frames(10);
    PlaceStartOfWallAhead(4.0f);
    for (int i = 0; i < 300 && !car->isCarWrecked; ++i)
        Frames(1);
    ASSERT_TRUE(car->isCarWrecked);
    // At 60 frames a second this is about 1.17 s, past the second after which the run ends.
    Frames(70);
    // Called with the finger still down; the release comes afterwards and must neither revive the
    // car nor raise another wreck.
    car->quitPlaying();
    engine->GetSystem<zx::Input>().Play(zx::InputScript().TouchUp(0, 1));
    Frames(5);
    EXPECT_TRUE(car->isCarWrecked);
    EXPECT_FALSE(car->onContinueScreen);
    EXPECT_EQ(wrecked, 1);
    EXPECT_FLOAT_EQ(zx::Time::timeScale(), 1.0f);

    // The automatic player's way on: the scene again, by name, with a fresh car and the heat
    // level back at the first.
    Zandrix::HeatLevelManager& heat = Zandrix::HeatLevelManager::Instance();
    // Two steps up move the index off 0; without them the check after the reload would pass even
    // if nothing reset it.
    heat.IncrementHeatLevel();
    heat.IncrementHeatLevel();
    engine->LoadScene(Zandrix::kDrivingSceneName);
    Frames(3);
    VehicleController* next = VehicleController::Instance();
    ASSERT_NE(next, nullptr);
    // Only the addresses are compared: the old car went with its scene and must not be
    // dereferenced here.
    EXPECT_NE(next, car);
    EXPECT_TRUE(next->prePlay);
    EXPECT_FALSE(next->isCarWrecked);
    EXPECT_EQ(engine->FindAllOfType<VehicleController>().size(), 1u);
    EXPECT_EQ(heat.heatLevelIndex, 0);
    ASSERT_NE(heat.ActiveHeatLevel(), nullptr);
    EXPECT_EQ(heat.ActiveHeatLevel(), heat.HeatLevelLibrary->HeatLevels.front());
}

}  // namespace

/*
 * Checks the driving screen's controller mostly through direct calls whose effects are read at
 * once, with a frame run where start-up matters. Each test makes a bare controller, adds just the
 * road, spawners, popups or catalogue it needs, and then looks at the score, wallet, fuel, log or
 * scene. Much of this state lives outside the controller, in GameManager, Preferences and Cache,
 * so tests set it up before the call that depends on it.
 */
#include <memory>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "frame/Cache.h"
#include "frame/GameManager.h"
#include "frame/MainPanel.h"
#include "frame/Preferences.h"
#include "frame/gm/GmFixture.h"
#include "progression/BuyFuelPopup.h"
#include "progression/Fuel.h"
#include "progression/Popup.h"
#include "progression/Powerup.h"
#include "progression/PowerupCompendium.h"
#include "road/PlayableVehicleLibrary.h"
#include "road/Road.h"
#include "road/pickups/bombsSpawner.h"
#include "road/pickups/coinsSpawner.h"
#include "scenes/InterfaceTemplates.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/PregamePowerupPanel.h"
#include "traffic/AutonomousVehicle.h"
#include "traffic/CarSpawner.h"

namespace {

using Zandrix::DrivingSceneCanvasController;
using Zandrix::GameManager;
using Zandrix::GameplayMode;
using Zandrix::Preferences;

class DrivingScreenTest : public gmtest::GmTest {
protected:
    // Makes a controller with no HUD objects wired and runs no frame. A test that needs start-up
    // to be done calls Frames itself, and must set its own score afterwards, because the first
    // frame clears it.
    DrivingSceneCanvasController& Screen() {
        return engine->CreateObject("Driving Screen").AddComponent<DrivingSceneCanvasController>();
    }
};

TEST_F(DrivingScreenTest, TheScoreGrowsAndCountsMoreInSpeederMode) {
    DrivingSceneCanvasController& screen = Screen();
    EXPECT_EQ(DrivingSceneCanvasController::Instance(), &screen);
    GameManager::PreciseScore() = 50.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(GameManager::PreciseScore(), 0.0f) << "a run starts from 0";
    // No road exists yet, so these 10 points count singly. With speeder mode on the next 10 count
    // 1.25 times: 10 + 12.5 = 22.5.
    screen.scoreUpdate(10.0f);
    auto& road = engine->CreateObject("Road").AddComponent<Zandrix::Road>();
    road.SpeederMode = true;
    screen.scoreUpdate(10.0f);
    EXPECT_FLOAT_EQ(GameManager::PreciseScore(), 22.5f);
    screen.gameOver = true;
    screen.scoreUpdate(10.0f);
    EXPECT_FLOAT_EQ(GameManager::PreciseScore(), 22.5f) << "ignored after game over";
}

TEST_F(DrivingScreenTest, CoinsAreStoredAndDoubledByTheCoinDoubler) {
    DrivingSceneCanvasController& screen = Screen();
    Preferences::SetCoins(100);
    screen.collectedCoin(5);
    // No frame has run, so the screen has not taken over the wallet's 100 and shows just the
    // pick-up, while the wallet adds to its total.
    EXPECT_EQ(screen.coins, 5);
    EXPECT_EQ(Preferences::GetCoins(), 105);

    auto& panel = engine->CreateObject("Pregame").AddComponent<Zandrix::PregamePowerupPanel>();
    auto doubler = std::make_shared<Zandrix::CoinDoublerPowerup>();
    doubler->Active = true;
    Zandrix::Cache::Instance().PowerupCompendium()->Powerups->push_back(doubler);
    screen.PregamePowerupPanel = &panel;
    screen.collectedCoin(5);
    // 5 coins doubled add 10 to both counts: 5 becomes 15 on the screen and 105 becomes 115 in the
    // wallet.
    EXPECT_EQ(screen.coins, 15);
    EXPECT_EQ(Preferences::GetCoins(), 115);
}

TEST_F(DrivingScreenTest, TheContinueOfferReportsAScoreThatReachesTheBest) {
    DrivingSceneCanvasController& screen = Screen();
    Preferences::SetInt(Preferences::Keys::BestScore, 300);
    // The fraction is not rounded up: 299.9 stays below the best of 300 and nothing is sent. 300.2
    // counts as 300, and equalling the best is enough to be reported, while the stored best stays
    // 300.
    GameManager::PreciseScore() = 299.9f;
    screen.ShowContinueScreen(false);
    EXPECT_TRUE(games->submissions.empty());
    GameManager::PreciseScore() = 300.2f;
    screen.ShowContinueScreen(true);
    EXPECT_EQ(games->submissions.size(), 3u);
    EXPECT_EQ(Preferences::GetInt(Preferences::Keys::BestScore), 300);
}

TEST_F(DrivingScreenTest, StartingTheRunStartsTrafficBombsAndRoadButCoinsOnlyWhenAsked) {
    DrivingSceneCanvasController& screen = Screen();
    auto& director = engine->CreateObject("CarSpawner").AddComponent<Zandrix::CarSpawner>();
    auto& bombs = engine->CreateObject("Bombs").AddComponent<Zandrix::bombsSpawner>();
    auto& coins = engine->CreateObject("Coins").AddComponent<Zandrix::coinsSpawner>();
    auto& road = engine->CreateObject("Road").AddComponent<Zandrix::Road>();
    // Lets the new objects start before the run does, so that their start-up cannot undo the flags
    // set by StartDriving.
    Frames(1);
    screen.StartDriving();
    EXPECT_TRUE(director.start);
    EXPECT_TRUE(bombs.start);
    EXPECT_TRUE(road.started);
    EXPECT_FALSE(coins.start) << "the default mode has no SpawnCoins";
    // Adds one flag and keeps the rest of the mode. The second StartDriving reads the changed mode
    // and starts the coins as well.
    GameManager::Mode() = GameManager::Mode() | GameplayMode::SpawnCoins;
    screen.StartDriving();
    EXPECT_TRUE(coins.start);
}

TEST_F(DrivingScreenTest, FuelIsSpentBeforeARunAndItsLackOpensTheFuelPopup) {
    Zandrix::RegisterInterfaceTemplates(*engine);
    zx::GameObject& canvas = engine->CreateObject("Canvas");
    canvas.AddComponent<zx::Canvas>();
    canvas.AddComponent<Zandrix::MainPanel>();
    // Nothing has been spent yet, so the tank starts full with 2 canisters. The two runs below
    // take it to 1 and then 0.
    GameManager::Instance().Settings.Tweaks.MaxFuelCanisters = 2;
    DrivingSceneCanvasController& screen = Screen();
    int runs = 0;
    // The callback stands for the start of the run. It is counted right after the call, with no
    // frame between, so DeductFuel must call it before returning.
    screen.DeductFuel([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Zandrix::Fuel::Cannisters(), 1);
    EXPECT_TRUE(log.Contains(zx::LogLevel::Warning, "No visual/audio feedback for fuel deduction"));
    screen.DeductFuel([&] { ++runs; });
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(Zandrix::Fuel::Cannisters(), 0);
    // Spending the last canister is still a normal start; the popup comes with the next attempt,
    // when the tank is already at 0.
    EXPECT_FALSE(Zandrix::Popup::AnyInScene());
    screen.DeductFuel([&] { ++runs; });
    EXPECT_EQ(runs, 2) << "no run without fuel";
    EXPECT_TRUE(Zandrix::Popup::AnyInScene());

    // A spend that fails still starts the run, and offers fuel.
    for (Zandrix::Popup* popup : engine->FindAllOfType<Zandrix::Popup>())
        zx::Destroy(popup->gameObject());
    // With the stored values cleared and a maximum of 1, the fuel check passes but the spend after
    // it fails. The run starts all the same, from 2 to 3, along with an error in the log and an
    // offer to buy.
    Zandrix::Preferences::DeleteAll();
    GameManager::Instance().Settings.Tweaks.MaxFuelCanisters = 1;
    screen.DeductFuel([&] { ++runs; });
    EXPECT_EQ(runs, 3);
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error,
                             "Not enough fuel, even though we had just checked and there is "
                             "enough fuel, this shouldn't be possible"));
    EXPECT_NE(engine->FindFirstOfType<Zandrix::BuyFuelPopup>(), nullptr);

    // Runs that cost no fuel start at once.
    GameManager::Mode() = GameManager::Mode() & ~GameplayMode::PlayingCostsFuel;
    screen.DeductFuel([&] { ++runs; });
    EXPECT_EQ(runs, 4);
}

TEST_F(DrivingScreenTest, ARestartClearsTheTraffic) {
    DrivingSceneCanvasController& screen = Screen();
    engine->CreateObject("Car").AddComponent<Zandrix::AutonomousVehicle>();
    screen.RestartScene();
    // The car must be gone as soon as RestartScene returns, since no frame runs before this
    // search.
    EXPECT_EQ(engine->Find("Car"), nullptr);
}

TEST_F(DrivingScreenTest, ACarToUnlockIsLoggedWithTheOwnedCount) {
    auto catalogue = std::make_shared<Zandrix::PlayableVehicleLibrary>();
    for (const char* id : {"zandrix.pv.001.a", "zandrix.pv.002.b", "zandrix.pv.003.c"}) {
        Zandrix::PlayableVehicleData car;
        car.id = id;
        catalogue->PlayableVehicles.push_back(car);
    }
    // The catalogue is set before the controller is asked, as the count is taken from it. Its
    // three cars are logged as a total of 2, with 1 owned at first. Owning the second car makes it
    // 2 of 2, and the answer turns to false.
    GameManager::Instance().VehicleLibrary = catalogue;
    DrivingSceneCanvasController& screen = Screen();
    EXPECT_TRUE(screen.HaveCarToUnlock());
    EXPECT_TRUE(log.Contains("Check if we can unlock cars: We have 1 / 2"));
    Preferences::SetVehicle("zandrix.pv.002.b", true);
    EXPECT_FALSE(screen.HaveCarToUnlock());
    EXPECT_TRUE(log.Contains("Check if we can unlock cars: We have 2 / 2"));
}

}  // namespace

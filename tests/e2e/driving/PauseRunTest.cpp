// The real driving scene, headless, from a store in which the tutorial, the onboarding and its
// first gift are done and the tank is full: the pregame shows, a touch in the bottom of the
// screen spends a canister and starts the run, traffic comes, the score rises with distance,
// the back key pauses the game a physics step later and resumes it in slow motion, and the
// first chase's heat-level banner reads "1".
#include <gtest/gtest.h>

#include <cmath>

#include "e2e/driving/DrivingGame.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/Bus.h"
#include "frame/GameManager.h"
#include "frame/Preferences.h"
#include "progression/Fuel.h"
#include "road/player/VehicleController.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/UIApproachingIndicatorOverseer.h"
#include "support/EngineTest.h"
#include "traffic/CivilianVehicle.h"

namespace {

using Zandrix::Preferences;

class PauseRunTest : public zxtest::EngineTest {
protected:
    void SetUp() override {
        drivingtest::SetUpDrivingGame(*engine);
        Preferences::SetIsOnBoardingFinished(true);
        Preferences::SetHasCollectedOnboardingFreecashFreebie(true);
        zx::Random::InitState(1u);
        engine->LoadScene(Zandrix::kDrivingSceneName);
        Frames(3);
        Zandrix::Bus::Instance().ChasingStarted += [this] { ++chases; };
    }
    void PressBack() {
        auto& input = engine->GetSystem<zx::Input>();
        input.InjectKeyDown(zx::KeyCode::Escape);
        Frames(1);
        input.InjectKeyUp(zx::KeyCode::Escape);
    }
    int chases = 0;
};

TEST_F(PauseRunTest, ATouchSpendsACanisterAndTheBackKeyPausesAndResumes) {
    const int full = Zandrix::Fuel::Cannisters();
    ASSERT_TRUE(Zandrix::Fuel::HasEnoughFuel());
    Zandrix::VehicleController* car = Zandrix::VehicleController::Instance();
    auto* screen = Zandrix::DrivingSceneCanvasController::Instance();
    ASSERT_NE(car, nullptr);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(car->prePlay);
    EXPECT_FALSE(screen->isPrePregame) << "the pregame shows";
    EXPECT_TRUE(screen->HomeButton->activeSelf());

    engine->GetSystem<zx::Input>().Play(
        zx::InputScript().TouchDown(0, 1, drivingtest::StartAreaMiddle(*engine)));
    Frames(5);
    ASSERT_FALSE(car->prePlay);
    EXPECT_EQ(Zandrix::Fuel::Cannisters(), full - 1);
    EXPECT_FALSE(screen->HomeButton->activeSelf()) << "the first touch hides the home button";
    car->InvencibleMode = true;

    bool traffic = false;
    for (int frame = 0; frame < 600 && !traffic; ++frame) {
        Frames(1);
        traffic = !engine->FindAllOfType<Zandrix::CivilianVehicle>().empty();
    }
    EXPECT_TRUE(traffic) << "traffic comes";
    const int score = Zandrix::GameManager::Score();
    EXPECT_GT(score, 0) << "the distance scores";
    Frames(60);
    EXPECT_GT(Zandrix::GameManager::Score(), score);

    PressBack();
    Frames(2);
    EXPECT_FLOAT_EQ(zx::Time::timeScale(), 0.000001f);
    EXPECT_TRUE(screen->pauseGamePanel->activeSelf());
    PressBack();
    EXPECT_NEAR(zx::Time::timeScale(), 0.1f, 1e-4f) << "in the frame of the key";
    EXPECT_FALSE(screen->pauseGamePanel->activeSelf());

    // The first chase: its banner slides in reading "1".
    Zandrix::HeatLevelUIIndicator* banner =
        screen->ApproachingIndicatorOverseer->HeatLevelIndicator.Get();
    ASSERT_NE(banner, nullptr);
    auto* rect = banner->gameObject().GetComponent<zx::RectTransform>();
    for (int frame = 0; frame < 60 * 120 && chases == 0; ++frame)
        Frames(1);
    ASSERT_EQ(chases, 1);
    bool shown = false;
    for (int frame = 0; frame < 60 * 10 && !shown; ++frame) {
        Frames(1);
        shown = std::fabs(rect->anchoredPosition.x - banner->CenterPosition.x) < 150.0f;
    }
    EXPECT_TRUE(shown) << "the banner reaches the middle";
    EXPECT_EQ(banner->Value->text, "1");
}

}  // namespace

// The real driving scene, headless, from a full tank: a touch in the bottom of the screen spends
// a canister and starts the run, the score rises with distance, the back key pauses the game a
// physics step later and resumes it in slow motion.
#include <gtest/gtest.h>

#include "e2e/driving/DrivingGame.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "frame/GameManager.h"
#include "progression/Fuel.h"
#include "road/player/VehicleController.h"
#include "support/EngineTest.h"

namespace {

class PauseRunTest : public zxtest::EngineTest {
protected:
    void SetUp() override {
        drivingtest::SetUpDrivingGame(*engine);
        engine->LoadScene(Zandrix::kDrivingSceneName);
        Frames(3);
    }
    void PressBack() {
        auto& input = engine->GetSystem<zx::Input>();
        input.InjectKeyDown(zx::KeyCode::Escape);
        Frames(1);
        input.InjectKeyUp(zx::KeyCode::Escape);
    }
};

TEST_F(PauseRunTest, ATouchSpendsACanisterAndTheBackKeyPausesAndResumes) {
    const int full = Zandrix::Fuel::Cannisters();
    Zandrix::VehicleController* car = Zandrix::VehicleController::Instance();
    ASSERT_NE(car, nullptr);
    ASSERT_TRUE(car->prePlay);
    engine->GetSystem<zx::Input>().Play(
        zx::InputScript().Tap(0, 1, drivingtest::StartAreaMiddle(*engine)));
    Frames(5);
    ASSERT_FALSE(car->prePlay);
    EXPECT_EQ(Zandrix::Fuel::Cannisters(), full - 1);

    zx::Time::SetTimeScale(1.0f);
    Frames(180);
    const int score = Zandrix::GameManager::Score();
    EXPECT_GT(score, 0) << "the distance scores";

    PressBack();
    Frames(2);
    EXPECT_FLOAT_EQ(zx::Time::timeScale(), 0.000001f);
    PressBack();
    Frames(1);
    EXPECT_FLOAT_EQ(zx::Time::timeScale(), 0.1f);
}

}  // namespace

// The real driving scene started with a dry tank before the one free refill: the scene's fuel
// check fills the tank behind the free-refill popup, touches wait while it shows, and after its
// close the pregame's first touch spends a canister.
#include <gtest/gtest.h>

#include <vector>

#include "e2e/driving/DrivingGame.h"
#include "engine/input/InputScript.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "frame/Preferences.h"
#include "progression/FreeFuelRefillPopup.h"
#include "progression/Fuel.h"
#include "road/player/VehicleController.h"
#include "support/EngineTest.h"

namespace {

using Zandrix::Preferences;

// The tank is emptied before the scene loads, so the fuel check meets it dry. The test then uses
// the canister count and the car's waiting state to tell apart taps made behind the popup, which
// change neither, and the one after it closes, which changes both.
class FreeRefillRunTest : public zxtest::EngineTest {
protected:
    void SetUp() override {
        drivingtest::SetUpDrivingGame(*engine);
        // Needs the game set up first, because it reads the canister limit from the loaded
        // settings. Renewals are due 30 minutes ahead, so a full tank in this short test comes
        // from the free refill.
        drivingtest::DryTank();
        engine->LoadScene(Zandrix::kDrivingSceneName);
        Frames(3);
    }
};

TEST_F(FreeRefillRunTest, TheFreeRefillPopupShowsAtTheStartAndThePregameFollowsItsClose) {
    const int n = Zandrix::GameManager::Instance().Settings.Tweaks.MaxFuelCanisters;
    auto* popup = engine->FindFirstOfType<Zandrix::FreeFuelRefillPopup>();
    ASSERT_NE(popup, nullptr) << "the scene's fuel check opens it";
    EXPECT_TRUE(popup->IsActive());
    EXPECT_EQ(Zandrix::Fuel::Cannisters(), n) << "filled before the player closes it";
    EXPECT_TRUE(Preferences::HasCollectedFreeRefill());
    Zandrix::VehicleController* car = Zandrix::VehicleController::Instance();
    ASSERT_NE(car, nullptr);

    auto& input = engine->GetSystem<zx::Input>();
    // Taps at frames 0 and 20, both within the 40 frames run next.
    input.Play(zx::InputScript()
                   .Tap(0, 1, drivingtest::StartAreaMiddle(*engine))
                   .Tap(20, 2, drivingtest::StartAreaMiddle(*engine)));
    Frames(40);
    EXPECT_TRUE(car->prePlay) << "touches wait while the popup shows";
    EXPECT_EQ(Zandrix::Fuel::Cannisters(), n);

    // Raising the click directly uses no touch, so the later tap is the pregame's first.
    popup->CloseButton->onClick.Invoke();
    // The popup is gone after these frames, so its pointer must not be used again.
    Frames(30);
    EXPECT_EQ(engine->FindFirstOfType<Zandrix::FreeFuelRefillPopup>(), nullptr);
    EXPECT_TRUE(car->prePlay) << "the pregame follows, waiting for a touch";
    input.Play(zx::InputScript().Tap(0, 3, drivingtest::StartAreaMiddle(*engine)));
    Frames(5);
    EXPECT_FALSE(car->prePlay) << "a touch in the pregame starts the run";
    // Exactly one canister less: the two taps behind the popup cost nothing.
    EXPECT_EQ(Zandrix::Fuel::Cannisters(), n - 1);
    EXPECT_TRUE(log.Contains(zx::LogLevel::Warning, "No visual/audio feedback for fuel deduction"));
}

}  // namespace

// The real driving scene started with a dry tank before the one free refill: the first touch
// fills the tank behind the free-refill popup, the car waits while it shows, and its button
// starts the run with one canister spent.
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

class FreeRefillRunTest : public zxtest::EngineTest {
protected:
    void SetUp() override {
        drivingtest::SetUpDrivingGame(*engine);
        zx::Clock& clock = zx::Services::Current().clock();
        clock.Set(clock.Now());
        const int n = Zandrix::GameManager::Instance().Settings.Tweaks.MaxFuelCanisters;
        Preferences::SetCannisterRenewalDates(
            Preferences::Keys::CannisterRenewalDates,
            std::vector<zx::DateTime>(static_cast<size_t>(n), clock.Now().AddMinutes(30.0)));
        engine->LoadScene(Zandrix::kDrivingSceneName);
        Frames(3);
    }
};

TEST_F(FreeRefillRunTest, TheFreeRefillPopupHoldsTheRunUntilItsButton) {
    const int n = Zandrix::GameManager::Instance().Settings.Tweaks.MaxFuelCanisters;
    ASSERT_EQ(Zandrix::Fuel::Cannisters(), 0);
    Zandrix::VehicleController* car = Zandrix::VehicleController::Instance();
    ASSERT_NE(car, nullptr);

    auto& input = engine->GetSystem<zx::Input>();
    input.Play(zx::InputScript()
                   .Tap(0, 1, drivingtest::StartAreaMiddle(*engine))
                   .Tap(20, 2, drivingtest::StartAreaMiddle(*engine)));
    Frames(40);
    auto* popup = engine->FindFirstOfType<Zandrix::FreeFuelRefillPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsActive());
    EXPECT_EQ(Zandrix::Fuel::Cannisters(), n) << "filled before the player closes it";
    EXPECT_TRUE(Preferences::HasCollectedFreeRefill());
    EXPECT_TRUE(car->prePlay) << "touches wait while the popup shows";

    popup->CloseButton->onClick.Invoke();
    Frames(30);
    EXPECT_EQ(engine->FindFirstOfType<Zandrix::FreeFuelRefillPopup>(), nullptr);
    EXPECT_FALSE(car->prePlay) << "the run that waited starts";
    EXPECT_EQ(Zandrix::Fuel::Cannisters(), n - 1);
    EXPECT_TRUE(log.Contains(zx::LogLevel::Warning, "No visual/audio feedback for fuel deduction"));
}

}  // namespace

// The real driving scene, headless, from a seeded store and compendium file: the pregame row
// shows each powerup's state, taps store the choice, the first touch spends the charges, the
// row fades out and the doubler doubles a ram's coins; a video continue brings the chosen
// powerups to the police car and spends them again, a closed or missing video spends nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "e2e/driving/DrivingGame.h"
#include "e2e/driving/PowerupSeed.h"
#include "engine/input/InputScript.h"
#include "engine/services/LocalVideoAds.h"
#include "engine/services/MemoryAnalytics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UiNode.h"
#include "frame/Preferences.h"
#include "progression/JobManager.h"
#include "progression/PowerupCompendium.h"
#include "road/player/VehicleController.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/LegacyBustedPanel.h"
#include "screen/Message.h"
#include "screen/PowerupButtonChargesWidget.h"
#include "screen/PowerupButtonTimerWidget.h"
#include "screen/PregamePowerupButton.h"
#include "screen/PregamePowerupPanel.h"
#include "support/EngineTest.h"
#include "support/InMemoryServices.h"

namespace {

// Checks powerup charges at both ends: on the pregame buttons and in the file they are saved to.
// SetUp fixes the clock, seeds the store and loads the scene; the tests then tap buttons, start
// the run, wreck the car or ask for a video, and read the file again through Saved. The same file
// serves a whole test, so charges spent at the first start are already missing when a continue is
// examined.
class PowerupPregameRunTest : public zxtest::EngineTest {
protected:
    // Both the service clock and the seeded store use this instant, so a remaining time shown on a
    // button is exact.
    const zx::DateTime T = *zx::DateTime::FromParts(2026, 6, 1, 12);
    zx::MemoryAnalytics* analytics = nullptr;
    Zandrix::PregamePowerupPanel* panel = nullptr;
    std::string file;

    void SetUp() override {
        analytics = zxtest::UseMemoryAnalytics(zx::Services::Current());
        zx::Services::Current().clock().Set(T);
        file = drivingtest::SeedPowerupStore(T);
        ASSERT_FALSE(file.empty());
        drivingtest::SetUpDrivingGame(*engine);
        auto* jobs = engine->Instantiate(Zandrix::ManagerTemplateNames::JobManager)
                         ->GetComponent<Zandrix::JobManager>();
        // Set straight after the manager is made, before it gets its first frame.
        jobs->BypassRemote = true;
        Frames(2);
        engine->LoadScene(Zandrix::kDrivingSceneName);
        Frames(5);
        panel = Zandrix::DrivingSceneCanvasController::Instance()->PregamePowerupPanel.Get();
    }
    Zandrix::PregamePowerupButton& Button(size_t i) { return *panel->PregamePowerupButtons.at(i); }
    // The label already leaves out the charge the coming run will take: a powerup unlocked with 10
    // reads "9", and the file holds 9 once the run has begun.
    std::string Charges(size_t i) { return Button(i).PowerupButtonChargesWidget->Text->text; }
    void Tap(zx::Vec2 at) {
        engine->GetSystem<zx::Input>().Play(zx::InputScript().Tap(0, 1, at));
        Frames(3);
    }
    zx::Vec2 CentreOf(size_t i) {
        // The row lays its buttons out when the canvas is walked, as a tap does.
        std::vector<zx::UiNode> nodes;
        // The collected nodes are not used; the call is made for the layout it brings about.
        // Without it the corners could be read before the buttons are in place.
        zx::CollectUiNodes(*engine->FindFirstOfType<zx::Canvas>(), nodes);
        zx::Vec2 corners[4];
        Button(i).PowerupBoxBackground->GetComponent<zx::RectTransform>()->GetScreenCorners(
            corners);
        // Corners 0 and 2 lie opposite each other, so their mean is the centre: (10, 20) and (50,
        // 60) give (30, 40).
        return (corners[0] + corners[2]) * 0.5f;
    }
    static Zandrix::DrivingSceneCanvasController& Screen() {
        // Looked up on each call, so it stays right after a test loads the scene a second time.
        // The panel field belongs to the scene loaded in SetUp.
        return *Zandrix::DrivingSceneCanvasController::Instance();
    }
    zx::LocalVideoAds& ads() { return *zx::Services::Current().localVideoAds(); }
    /// A touch starts the run; the pregame's end then spends the charges.
    void StartAndLeaveThePregame() {
        Tap(drivingtest::StartAreaMiddle(*engine));
        Frames(10 * 60);
    }
    /// The car's hit points run out; the continue offer comes.
    void Wreck() {
        ASSERT_TRUE(drivingtest::WreckTheCar(*engine));
        ASSERT_TRUE(Screen().continueGamePanel->activeSelf());
        ASSERT_TRUE(Screen().ContinueWithVideo->gameObject().activeSelf());
    }
    // The records as the file holds them now.
    Zandrix::PowerupCompendium::PowerupList Saved() {
        // A file that can't be read counts as empty text, and text that doesn't parse gives an
        // empty list. Callers therefore check for five records before they index.
        return Zandrix::PowerupCompendium::Parse(zx::ReadFileText(file).value_or(""))
            .value_or(Zandrix::PowerupCompendium::PowerupList{});
    }
};

TEST_F(PowerupPregameRunTest, ThePregameShowsTheChoiceStoresTapsAndTheFirstTouchSpends) {
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isShowing);
    ASSERT_EQ(panel->PregamePowerupButtons.size(), 5u);
    EXPECT_TRUE(Button(0).IsActive);
    EXPECT_EQ(Charges(0), "2");
    EXPECT_FALSE(Button(1).IsActive);
    EXPECT_EQ(Charges(1), "0");
    EXPECT_TRUE(Button(2).IsActive) << "job 4 reached: unlocked with 10 charges, on";
    EXPECT_EQ(Charges(2), "9");
    EXPECT_TRUE(analytics->Has(zx::AnalyticsKind::Design, "PowerupUnlockedSuper Tires"));
    EXPECT_FALSE(Button(3).IsActive);
    EXPECT_TRUE(Button(3).Lock->activeSelf());
    EXPECT_TRUE(Button(4).IsActive);
    // This powerup is on through time-limited free use, so its button shows the time left and not
    // a number of charges.
    EXPECT_EQ(Button(4).PowerupButtonTimerWidget->Text->text, "02h 05m");

    // A tap toggles the choice and is saved at once: the first turns the powerup off in the file,
    // the second turns it on again, which the spending below relies on.
    Tap(CentreOf(0));
    ASSERT_EQ(Saved().size(), 5u);
    EXPECT_FALSE(Saved()[0]->Active);
    Tap(CentreOf(0));
    EXPECT_TRUE(Saved()[0]->Active);

    Tap(drivingtest::StartAreaMiddle(*engine));
    // 2 s of real time, then the fade's 0.4 s of game time, slowed while the thumb is up.
    Frames(10 * 60);
    const auto saved = Saved();
    ASSERT_EQ(saved.size(), 5u);
    EXPECT_EQ(saved[0]->Charges, 2);
    EXPECT_EQ(saved[2]->Charges, 9);
    EXPECT_EQ(saved[4]->Charges, 0) << "free use spends nothing";
    EXPECT_FALSE(panel->isShowing);
    // The buttons are gone from the panel by now, so Button would throw from here on.
    EXPECT_TRUE(panel->PregamePowerupButtons.empty()) << "faded out";
}

TEST_F(PowerupPregameRunTest, TheDoublerDoublesTheCoinsOfARammedCar) {
    StartAndLeaveThePregame();
    Zandrix::VehicleController* car = Zandrix::VehicleController::Instance();
    ASSERT_NE(car, nullptr);
    // Keeps the collision from wrecking the car, which would end the run before the coins are
    // counted.
    car->InvencibleMode = true;
    const int earned = drivingtest::BusAtTheNose(*engine, *car);
    ASSERT_GT(earned, 0);
    // Read after the bus is placed and before it is hit, so the difference holds this one ram's
    // coins. The loop stops at the first change.
    const int coins = Zandrix::Preferences::GetCoins();
    for (int i = 0; i < 300 && Zandrix::Preferences::GetCoins() == coins; ++i)
        Frames(1);
    EXPECT_EQ(Zandrix::Preferences::GetCoins() - coins, 2 * earned);
}

TEST_F(PowerupPregameRunTest, AVideoContinueBringsThePowerupsToThePoliceCarAndSpendsThemAgain) {
    StartAndLeaveThePregame();
    Wreck();
    Screen().ContinueWithVideo->onClick.Invoke();
    Frames(5 * 60);
    // The continue swaps the car, so the instance has to be fetched again.
    Zandrix::VehicleController* police = Zandrix::VehicleController::Instance();
    ASSERT_NE(police, nullptr);
    ASSERT_TRUE(police->IsPolice);
    // The tyres' gain is capped: steering 5 with an increment of 2 and a maximum of 6 gives 6, not
    // 7.
    const float better =
        std::min(police->Stats.steering + police->SupertiresSteerIncrement, police->MaxSteering);
    // If the car already steered at its maximum, the tyres would change nothing and the next check
    // would prove nothing.
    ASSERT_GT(better, police->Stats.steering);
    EXPECT_FLOAT_EQ(police->modulatedSteering, better) << "the better tyres";
    ASSERT_EQ(Saved().size(), 5u);
    EXPECT_EQ(Saved()[0]->Charges, 2) << "nothing spent before the touch";

    Tap(drivingtest::StartAreaMiddle(*engine));
    ASSERT_FALSE(police->prePlay);
    const auto saved = Saved();
    ASSERT_EQ(saved.size(), 5u);
    // The second start takes one more charge from each counted powerup, 2 to 1 and 9 to 8, while
    // the free one stays at 0.
    EXPECT_EQ(saved[0]->Charges, 1);
    EXPECT_EQ(saved[2]->Charges, 8);
    EXPECT_EQ(saved[4]->Charges, 0);
}

TEST_F(PowerupPregameRunTest, AClosedOrMissingVideoLeavesTheCompendiumFileAsItWas) {
    using Step = zx::VideoAdStep;
    // The first pass ends on the busted panel, so the second loads the scene again to get a fresh
    // run. The file carries over between the passes.
    for (const bool available : {true, false}) {
        SCOPED_TRACE(available ? "closed early" : "no video");
        if (!available) {
            engine->LoadScene(Zandrix::kDrivingSceneName);
            Frames(5);
        }
        StartAndLeaveThePregame();
        Wreck();
        // Read after the run's own spending, so the comparison covers only what the failed
        // continue does.
        const std::optional<std::string> before = zx::ReadFileText(file);
        ASSERT_TRUE(before.has_value());
        if (available)
            ads().ScriptNextShow({{Step::Kind::Closed, 0.5}});
        ads().rewardedAvailable = available;
        Screen().ContinueWithVideo->onClick.Invoke();
        Frames(4 * 60);
        if (available) {
            EXPECT_TRUE(Screen().LegacyBustedPanel->gameObject().activeSelf());
        } else {
            ASSERT_TRUE(Screen().adNotAvailableMessageBox->activeSelf());
            // Calls the message box's handler directly, in place of a tap on its button.
            Screen().notWatchedAdSinceNotAvailable();
        }
        // Four more seconds give a late write time to reach the file before the text is compared
        // whole.
        Frames(4 * 60);
        EXPECT_EQ(zx::ReadFileText(file), before);
        ads().rewardedAvailable = true;
    }
}

}  // namespace

namespace {

// Runs without the fixture, as it needs neither the seeded powerups nor a job list. The greeting
// is marked as done and the mode set before the scene loads, then one second of frames lets the
// banner fill. The text pairs each score with its cards, one objective to a line.
TEST(ArcadeBannerRunTest, AnArcadeRunsBannerListsTheObjectives) {
    // Declared before the engine and so destroyed after it, which keeps the capture alive through
    // the engine's shutdown.
    zx::LogCapture log;
    auto engine = std::make_unique<zx::Engine>();
    drivingtest::SetUpDrivingGame(*engine);
    Zandrix::Preferences::SetBool(Zandrix::Preferences::Keys::IsOnBoardingFinished, true);
    Zandrix::Preferences::SetHasGreetedCharacterOnArcadeMode(true);
    Zandrix::GameManager::Mode() = Zandrix::GameplayMode::Arcade;
    engine->LoadScene(Zandrix::kDrivingSceneName);
    engine->RunFrames(60, 1.0f / 60.0f);
    Zandrix::Message* banner = Zandrix::Message::message().Get();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->Content->text,
              "Score 1000 = 1 boost card\nScore 5000 = 3 boost cards\nScore 10000 = 5 boost cards");
}

}  // namespace

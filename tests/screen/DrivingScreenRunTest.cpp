/*
 * Runs the driving screen's controller frame by frame in a real engine and checks what it does to
 * the wallet, labels, panels, time scale and traffic-dependent timers. The base fixture builds the
 * controller with its HUD objects, wires them by pointer and lets one frame pass. Each test then
 * changes shared state, such as Preferences, GameManager or the controller's flags, and calls the
 * controller. Where an effect takes time, the test steps it with Frames before reading the result.
 * A derived fixture adds a sliding banner and a sign under one overseer, whose timing is measured
 * in steps of 0.01 s.
 */
#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "frame/Cache.h"
#include "frame/GameManager.h"
#include "frame/MainPanel.h"
#include "frame/Preferences.h"
#include "frame/gm/GmFixture.h"
#include "progression/BuyFuelPopup.h"
#include "progression/FreeFuelRefillPopup.h"
#include "progression/Fuel.h"
#include "progression/Popup.h"
#include "progression/Powerup.h"
#include "progression/PowerupCompendium.h"
#include "road/Road.h"
#include "road/player/VehicleController.h"
#include "scenes/InterfaceTemplates.h"
#include "screen/DamageText.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/HeatLevelUIIndicator.h"
#include "screen/PregamePowerupPanel.h"
#include "screen/UIApproachingIndicatorOverseer.h"
#include "traffic/CarSpawner.h"

namespace {

using Zandrix::DrivingSceneCanvasController;
using Zandrix::GameManager;
using Zandrix::Preferences;

// A controller with its HUD texts, one plus label, a pause panel and a
// pregame panel that shows.
class DrivingScreenRunTest : public gmtest::GmTest {
protected:
    void SetUp() override {
        // The base set-up comes first because the lines below create their objects on the
        // inherited engine.
        GmTest::SetUp();
        screen =
            &engine->CreateObject("Driving Screen").AddComponent<DrivingSceneCanvasController>();
        screen->ScoreUiFont = &engine->CreateObject("Score").AddComponent<zx::Text>();
        screen->CoinsUiFont = &engine->CreateObject("Coins").AddComponent<zx::Text>();
        zx::GameObject& plus = engine->CreateObject("PlusOne");
        plus.AddComponent<zx::RectTransform>();
        label = &plus.AddComponent<Zandrix::DamageText>();
        label->Text = &engine->CreateObject("PlusText").AddComponent<zx::Text>();
        label->Text->text = "+1";
        label->Token = &engine->CreateObject("PlusToken").AddComponent<zx::UIImage>();
        // The label starts hidden. A label already shown keeps its place and adds to its number,
        // so a first hit must find it inactive.
        plus.SetActive(false);
        screen->plusOneObjects = {label};
        screen->pauseGamePanel = &engine->CreateObject("PauseGamePanel");
        screen->pauseGamePanel->SetActive(false);
        panel = &engine->CreateObject("Pregame").AddComponent<Zandrix::PregamePowerupPanel>();
        screen->PregamePowerupPanel = panel;
        // The first frame of a controller sets the score to 0, so tests that need another score
        // write it after this point.
        Frames(1);
    }

    // Adds an active doubler to the shared compendium, so later pick-ups count twice: 1 coin takes
    // a wallet of 10 to 12.
    void ChooseCoinDoubler() {
        auto doubler = std::make_shared<Zandrix::CoinDoublerPowerup>();
        doubler->Active = true;
        Zandrix::Cache::Instance().PowerupCompendium()->Powerups->push_back(doubler);
    }

    // Sends one full key press over two frames. The release gets a frame of its own so that a
    // second call counts as a new press and not as the same key still held.
    void PressBack() {
        engine->GetSystem<zx::Input>().InjectKeyDown(zx::KeyCode::Escape);
        Frames(1);
        engine->GetSystem<zx::Input>().InjectKeyUp(zx::KeyCode::Escape);
        Frames(1);
    }

    // Plain pointers to components on engine objects; the fixture does not free them. They are set
    // in SetUp, before a test body runs.
    DrivingSceneCanvasController* screen = nullptr;
    Zandrix::DamageText* label = nullptr;
    Zandrix::PregamePowerupPanel* panel = nullptr;
};

TEST_F(DrivingScreenRunTest, CoinsAndPlusLabelsFollowTheDoublerAndAddUpWithinASecond) {
    ChooseCoinDoubler();
    Preferences::SetCoins(10);
    screen->collectedCoin(1);
    EXPECT_EQ(Preferences::GetCoins(), 12) << "the doubler doubles a pick-up";

    label->transform().SetPosition({300.0f, 500.0f, 0.0f});
    // The hit is 0.05 away from the label in x, so the label keeps its y of 500 and does not jump
    // to 900. The flag true gives yellow text; the later hits with false end in white.
    screen->IncrementContextualCoinCounter({300.05f, 900.0f}, 1, true);
    EXPECT_TRUE(label->gameObject().activeSelf());
    EXPECT_EQ(label->Text->text, "+2");
    EXPECT_EQ(label->transform().position().y, 500.0f) << "within 0.1 of x the label stays";
    EXPECT_EQ(label->Text->color, zx::Color(1.0f, 1.0f, 0.0f, 1.0f));
    screen->IncrementContextualCoinCounter({10.0f, 10.0f}, 2, false);
    screen->IncrementContextualCoinCounter({10.0f, 10.0f}, 3, false);
    // Each hit is doubled before it is added: 1, 2 and 3 coins give 2 + 4 + 6 = 12.
    EXPECT_EQ(label->Text->text, "+12") << "hits within the second add up in one label";
    EXPECT_EQ(label->transform().position().x, 300.0f) << "a shown label does not move";
    // Ends the label's second by hand. The text goes back to "+1" and the label is hidden, which
    // lets the next hit move it to a new place.
    screen->disablePlusOne();
    EXPECT_FALSE(label->gameObject().activeSelf());
    EXPECT_EQ(label->Text->text, "+1");

    screen->IncrementContextualCoinCounter({120.0f, 80.0f}, 1, false);
    EXPECT_EQ(label->transform().position().x, 120.0f);
    EXPECT_EQ(label->transform().position().y, 80.0f);
    EXPECT_EQ(label->Text->color, zx::Color::White());
}

TEST_F(DrivingScreenRunTest, NothingIsFedAfterGameOverAndANegativeWalletShowsZero) {
    auto& road = engine->CreateObject("Road").AddComponent<Zandrix::Road>();
    road.SpeederMode = true;
    GameManager::PreciseScore() = 0.0f;
    screen->scoreUpdate(4.0f);
    // 4 points times 1.25 give 5. The same call after game over would bring 10 if it were still
    // counted.
    EXPECT_FLOAT_EQ(GameManager::PreciseScore(), 5.0f) << "speeder mode counts 1.25 times";
    Preferences::SetCoins(3);
    // From here the score, wallet and label calls are repeated with the flag set; each must leave
    // the values from before it unchanged.
    screen->gameOver = true;
    screen->scoreUpdate(4.0f);
    screen->collectedCoin(1);
    screen->IncrementContextualCoinCounter({1.0f, 1.0f}, 1, true);
    EXPECT_FLOAT_EQ(GameManager::PreciseScore(), 5.0f);
    EXPECT_EQ(Preferences::GetCoins(), 3);
    EXPECT_FALSE(label->gameObject().activeSelf());

    // Stores a negative total directly under the key. The next frame copies the wallet to the
    // screen, where -5 becomes 0 in both the number and the text.
    Preferences::SetInt(Preferences::Keys::Coins, -5);
    Frames(1);
    EXPECT_EQ(screen->coins, 0);
    EXPECT_EQ(screen->CoinsUiFont->text, "0");
}

TEST_F(DrivingScreenRunTest, AWalletCountUpCutShortKeepsTheWholeTotal) {
    Preferences::SetCoins(40);
    // Lets the screen take over the 40 coins before the count-up begins, so that 40 + 100 = 140 is
    // the end value.
    Frames(1);
    screen->IncrementCoins(100);
    Frames(6);
    EXPECT_LT(screen->coins, 140) << "still counting";
    // Destroys the controller while its number is still below 140. The pointer is not used after
    // this; the total is read from Preferences, which must hold the whole sum although the count
    // was cut short.
    zx::Destroy(screen->gameObject());
    Frames(2);
    EXPECT_EQ(Preferences::GetCoins(), 140);
}

TEST_F(DrivingScreenRunTest, APauseHidesAShowingPregamePanelForGood) {
    panel->Show();
    ASSERT_TRUE(panel->isShowing);
    // The back key and the system's pause are ignored until this flag is set, so the pause here is
    // asked for in the state of a run.
    screen->ThumbHasBeenPressedForTheFirstTime = true;
    screen->Pause();
    EXPECT_FALSE(panel->isShowing) << "the pregame's end must not wait for it";
    EXPECT_FALSE(panel->gameObject().activeSelf());
    screen->Resume();
    panel->FadeOut();
    // Gives the late fade several frames in which it could turn the panel on again.
    Frames(12);
    EXPECT_FALSE(panel->isShowing);
    EXPECT_FALSE(panel->gameObject().activeSelf()) << "a later fade shows nothing again";
}

TEST_F(DrivingScreenRunTest, TheBackKeyClosesPopupsThenPausesAndResumes) {
    Zandrix::RegisterInterfaceTemplates(*engine);
    zx::GameObject& canvas = engine->CreateObject("Canvas");
    canvas.AddComponent<zx::Canvas>();
    canvas.AddComponent<Zandrix::MainPanel>();

    PressBack();
    EXPECT_FALSE(screen->PauseGamePanelShown) << "no pause before the first touch";

    screen->ThumbHasBeenPressedForTheFirstTime = true;
    Zandrix::Popup* popup = Zandrix::Popup::CreateWonFreeFuelRefillPopup();
    ASSERT_NE(popup, nullptr);
    PressBack();
    EXPECT_FALSE(screen->PauseGamePanelShown) << "a popup takes the key";

    // The key press may already have closed the popup, so its old pointer is not used. The engine
    // is asked for whatever popups are left.
    for (Zandrix::Popup* open : engine->FindAllOfType<Zandrix::Popup>())
        zx::Destroy(open->gameObject());
    // Lets the destroyed popups leave the scene, so that the next key press reaches the pause and
    // is not taken by a popup.
    Frames(1);
    PressBack();
    EXPECT_TRUE(screen->PauseGamePanelShown);
    EXPECT_TRUE(screen->pauseGamePanel->activeSelf());
    // A paused game runs at a tiny scale and not at 0, so code that divides by the scale or waits
    // for scaled time must expect a small positive value.
    EXPECT_FLOAT_EQ(zx::Time::timeScale(), 0.000001f) << "a physics step after the key";
    PressBack();
    EXPECT_FALSE(screen->PauseGamePanelShown);
    EXPECT_FLOAT_EQ(zx::Time::timeScale(), 0.1f);
    // The physics step shrinks with the time scale. At 0.1 a step of 0.02 s becomes 0.002 s of
    // game time, which still takes 0.02 s of real time, so physics stays as smooth as at full
    // speed.
    EXPECT_FLOAT_EQ(zx::Time::fixedDeltaTime(), GameManager::FixedDeltaTime() * 0.1f);
}

TEST_F(DrivingScreenRunTest, TheSystemPausesTheGameOnlyDuringARun) {
    auto& car = engine->CreateObject("Car").AddComponent<Zandrix::VehicleController>();
    // The last row is the one state that pauses. Each of the others differs from it in a single
    // condition: the pregame is still due, the screen is untouched, or the car is wrecked.
    struct Case {
        bool prePregame, pressed, wrecked, pauses;
    } cases[] = {
        {true, true, false, false},
        {false, false, false, false},
        {false, true, true, false},
        {false, true, false, true},
    };
    for (const Case& c : cases) {
        // Clears the result of the row before, so that a pause seen below comes from this row's
        // broadcast.
        screen->PauseGamePanelShown = false;
        screen->isPrePregame = c.prePregame;
        screen->ThumbHasBeenPressedForTheFirstTime = c.pressed;
        car.isCarWrecked = c.wrecked;
        engine->BroadcastAppPause(true);
        EXPECT_EQ(screen->PauseGamePanelShown, c.pauses) << c.prePregame << c.pressed << c.wrecked;
    }
}

TEST_F(DrivingScreenRunTest, ClosingTheFuelPopupWithADryTankOffersItAgainInsteadOfDriving) {
    Zandrix::RegisterInterfaceTemplates(*engine);
    zx::GameObject& canvas = engine->CreateObject("Canvas");
    canvas.AddComponent<zx::Canvas>();
    canvas.AddComponent<Zandrix::MainPanel>();
    // A tank of 2 emptied by two spends leaves 0, the dry tank the test needs.
    GameManager::Instance().Settings.Tweaks.MaxFuelCanisters = 2;
    ASSERT_TRUE(Preferences::DecrementGasCannisters());
    ASSERT_TRUE(Preferences::DecrementGasCannisters());
    // With the free refill marked as collected, the lack of fuel leads to the BuyFuelPopup that is
    // looked up below.
    Preferences::SetHasCollectFreeRefill(true);
    int runs = 0;
    screen->DeductFuel([&] { ++runs; });
    auto* popup = engine->FindFirstOfType<Zandrix::BuyFuelPopup>();
    ASSERT_NE(popup, nullptr);
    Frames(1);
    popup->ShowPopupAgainClose();
    // Leaves time for the popup to close and for the offer to come back. The search after it goes
    // by type, since the old popup pointer may no longer be valid.
    Frames(60);
    EXPECT_EQ(runs, 0) << "a dry tank starts no run";
    EXPECT_EQ(Zandrix::Fuel::Cannisters(), 0);
    EXPECT_NE(engine->FindFirstOfType<Zandrix::BuyFuelPopup>(), nullptr) << "offered again";
}

TEST_F(DrivingScreenRunTest, ThePregameComesOnceAndItsPanelFromTheThirdJobOn) {
    struct Case {
        int job;
        bool panel;
    } cases[] = {{2, false}, {3, true}};
    for (const Case& c : cases) {
        Preferences::SetJobID(c.job);
        // ShowPregame acts while this flag is true and clears it, so each row sets it again.
        screen->isPrePregame = true;
        panel->Hide();
        screen->ShowPregame();
        EXPECT_FALSE(screen->isPrePregame);
        EXPECT_EQ(panel->isShowing, c.panel) << "job " << c.job;
    }
    panel->Hide();
    // The job is still 3, which would show the panel; the cleared flag alone keeps it hidden.
    screen->ShowPregame();
    EXPECT_FALSE(panel->isShowing) << "a second call in the same scene does nothing";
}

TEST_F(DrivingScreenRunTest, TheSkipCountdownRunsOutsideChasesAndEndsTheRun) {
    auto& car = engine->CreateObject("Car").AddComponent<Zandrix::VehicleController>();
    auto& director = engine->CreateObject("CarSpawner").AddComponent<Zandrix::CarSpawner>();
    screen->SkipJobCounter = &engine->CreateObject("Skip").AddComponent<zx::Text>();
    screen->SkipJobCounter->text = "3";
    Frames(1);
    // The first pass counts down undisturbed. The second has a chase running when the first second
    // is up, and must then count the same numbers from the start.
    for (const bool chaseAtFirstTest : {false, true}) {
        car.onContinueScreen = false;
        director.mode = Zandrix::CarSpawner::TrafficMode::Normal;
        // The label's text is the starting number, and the first pass has left it at 0.
        screen->SkipJobCounter->text = "3";
        screen->SkipJob();
        if (chaseAtFirstTest) {
            // The chase begins after 0.5 s, before the first count. The 0.6 s that follow carry
            // the time past the one-second mark, where the chase is noticed.
            Frames(50, 0.01f);
            director.mode = Zandrix::CarSpawner::TrafficMode::Pursuit;
            Frames(60, 0.01f);
            EXPECT_FALSE(screen->SkipJobCounter->gameObject().activeSelf()) << "hidden in a chase";
            // With the 1.1 s already gone this makes 4.1 s, more than the 4 s that a full
            // countdown from 3 and its last second would take.
            Frames(300, 0.01f);
            EXPECT_FALSE(car.onContinueScreen) << "no end during the chase";
            director.mode = Zandrix::CarSpawner::TrafficMode::Normal;
            Frames(20, 0.01f);  // the next 0.2 s poll
        }
        std::string read;
        for (int second = 1; second <= 3; ++second) {
            // One second per turn, so the text is read once after each count: "2", "1", "0".
            Frames(100, 0.01f);
            read += screen->SkipJobCounter->text;
        }
        EXPECT_EQ(read, "210") << "chase " << chaseAtFirstTest;
        EXPECT_FALSE(car.onContinueScreen);
        // A little over one second, so that small rounding in the frame times cannot leave the end
        // just out of reach.
        Frames(105, 0.01f);
        EXPECT_TRUE(car.onContinueScreen) << "the run ends a second after 0";
        EXPECT_FALSE(screen->SkipJobCounter->gameObject().activeSelf());
    }
}

// The banner with its sign holder: 0.5 s slides, a 1 s stay.
class HeatBannerTest : public DrivingScreenRunTest {
protected:
    void SetUp() override {
        DrivingScreenRunTest::SetUp();
        overseer =
            &engine->CreateObject("Signs").AddComponent<Zandrix::UIApproachingIndicatorOverseer>();
        // The overseer is shared: the screen points to it, and it holds both the sign and the
        // banner. That link lets the banner wait for a sign and lets ResetAll reach the banner.
        screen->ApproachingIndicatorOverseer = overseer;
        sign = &engine->CreateObject("Gas").AddComponent<Zandrix::UIApproachingIndicator>();
        overseer->GasSignIndicator = sign;
        zx::GameObject& o = engine->CreateObject("Banner");
        rect = &o.AddComponent<zx::RectTransform>();
        banner = &o.AddComponent<Zandrix::HeatLevelUIIndicator>();
        // The slides run along x from -1000 through 0 to 1000. The tests read an x of exactly
        // -1000 as a banner that has not moved.
        banner->InitialPosition = {-1000.0f, 0.0f};
        banner->CenterPosition = {0.0f, 0.0f};
        banner->FinalPosition = {1000.0f, 0.0f};
        banner->AnimationDuration = 0.5f;
        banner->AnimationStayTime = 1.0f;
        banner->Value = &engine->CreateObject("Value").AddComponent<zx::Text>();
        overseer->HeatLevelIndicator = banner;
        Frames(1);
    }
    // Seconds from now until the banner leaves InitialPosition, at most limit.
    float SecondsUntilTheSlideStarts(float limit) {
        float t = 0.0f;
        // Steps the engine itself, so the caller's clock moves on by the time returned. The result
        // is exact to about one 0.01 s step, and comes out near limit when no slide starts.
        while (t < limit && rect->anchoredPosition.x <= -1000.0f) {
            Frames(1, 0.01f);
            t += 0.01f;
        }
        return t;
    }

    Zandrix::UIApproachingIndicatorOverseer* overseer = nullptr;
    Zandrix::UIApproachingIndicator* sign = nullptr;
    zx::RectTransform* rect = nullptr;
    Zandrix::HeatLevelUIIndicator* banner = nullptr;
};

TEST_F(HeatBannerTest, TheBannerReadsOneAtTheFirstLevelAndSlidesThrough) {
    banner->Show(0);
    EXPECT_TRUE(banner->IsShowing());
    EXPECT_NEAR(SecondsUntilTheSlideStarts(1.0f), 0.3f, 0.05f);
    EXPECT_EQ(banner->Value->text, "1");
    // The slide begins about 0.3 s after Show, reaches the centre at 0.8 s and leaves it at 1.8 s.
    // This puts the check near 1.3 s, in the middle of the stay; the next 120 frames end near 2.5
    // s, past the finish at 2.3 s.
    Frames(100, 0.01f);
    // The last pass of a slide falls within one physics step of its end.
    EXPECT_NEAR(rect->anchoredPosition.x, 0.0f, 40.0f) << "staying at the centre";
    Frames(120, 0.01f);
    EXPECT_FALSE(banner->IsShowing());
    EXPECT_GT(rect->anchoredPosition.x, 900.0f);
    banner->Show(6);
    // Just over the 0.3 s wait, by which time the new number is written. Levels count from 0, so 6
    // reads as 7.
    Frames(35, 0.01f);
    EXPECT_EQ(banner->Value->text, "7");
}

TEST_F(HeatBannerTest, ARequestWhileWreckedIsDropped) {
    auto& car = engine->CreateObject("Car").AddComponent<Zandrix::VehicleController>();
    car.isCarWrecked = true;
    banner->Show(0);
    EXPECT_FALSE(banner->IsShowing());
    car.isCarWrecked = false;
    // One second is well beyond the 0.3 s wait, so a request that had been kept would have moved
    // the banner by now.
    Frames(100, 0.01f);
    EXPECT_EQ(rect->anchoredPosition.x, -1000.0f);
}

TEST_F(HeatBannerTest, TheBannerWaitsForASignShownBeforeIt) {
    sign->Show();
    banner->Show(0);
    while (sign->IsShowing())
        Frames(1, 0.01f);
    EXPECT_EQ(rect->anchoredPosition.x, -1000.0f) << "held behind the sign";
    const float wait = SecondsUntilTheSlideStarts(1.0f);
    // The wait does not run down behind the sign: most of its 0.3 s is still to come when the sign
    // goes. The upper limit allows one extra 0.01 s step.
    EXPECT_GE(wait, 0.2f);
    EXPECT_LE(wait, 0.31f);
}

TEST_F(HeatBannerTest, ABannerAndASignAskedTogetherAreBothShown) {
    banner->Show(0);
    // The sign is asked for 0.05 s into the banner's wait. The banner still starts on its own
    // schedule, with about 0.25 s left, and does not queue behind the later sign.
    Frames(5, 0.01f);
    sign->Show();
    EXPECT_LT(SecondsUntilTheSlideStarts(1.0f), 0.3f) << "the banner asked first";
    EXPECT_TRUE(sign->IsShowing());
    // The value 5 matches no known indicator kind, and the lookup throws for it instead of
    // answering false.
    EXPECT_THROW(
        overseer->AreThereVisibleIndicators(static_cast<Zandrix::ApproachingIndicatorType>(5)),
        std::out_of_range);
}

TEST_F(HeatBannerTest, AResetMidSlideCancelsTheBanner) {
    banner->Show(0);
    // Called for the time it lets pass; the result is not needed. The next 10 frames take the
    // banner 0.1 s into its 0.5 s slide.
    SecondsUntilTheSlideStarts(1.0f);
    Frames(10, 0.01f);
    ASSERT_GT(rect->anchoredPosition.x, -1000.0f);
    overseer->ResetAll();
    EXPECT_FALSE(banner->IsShowing());
    EXPECT_EQ(rect->anchoredPosition.x, -1000.0f);
    // The cancelled run had about 1.9 s left: 0.4 s of slide, 1 s of stay and 0.5 s out. Two
    // seconds cover it.
    Frames(200, 0.01f);
    EXPECT_EQ(rect->anchoredPosition.x, -1000.0f) << "nothing resumes after a reset";
}

TEST_F(DrivingScreenRunTest,
       TheTouchIndicatorFollowsTheFingerUntilGameOverAndTheFlashPeaksAtSeven) {
    zx::GameObject& cam = engine->CreateObject("Main Camera");
    // The tag marks this camera as the main one, which turns the finger's world position into
    // screen pixels.
    cam.tag = "MainCamera";
    cam.transform().SetPosition({0.0f, 0.0f, -10.0f});
    const zx::Camera& camera = cam.AddComponent<zx::Camera>();
    zx::GameObject& indicator = engine->CreateObject("TouchAreaIndicator");
    screen->TouchAreaIndicator = &indicator;
    const float x = camera.WorldToScreenPoint({1.0f, -4.5f, 0.0f}).x;
    // The marker is placed in pixels, 0.05 beside the finger's own x. That is under the 0.1 limit,
    // so the first call shows it without moving it.
    indicator.transform().SetPosition({x + 0.05f, 50.0f, 0.0f});
    screen->showFingerIndicator({1.0f, 2.0f, 0.0f});
    EXPECT_FLOAT_EQ(indicator.transform().position().x, x + 0.05f) << "within 0.1 it stays";
    EXPECT_TRUE(indicator.activeSelf());
    screen->showFingerIndicator({2.0f, 2.0f, 0.0f});
    EXPECT_NEAR(indicator.transform().position().x, camera.WorldToScreenPoint({2.0f, 0, 0}).x,
                0.01f);
    EXPECT_FLOAT_EQ(indicator.transform().position().y, 50.0f) << "only x follows";
    screen->gameOver = true;
    screen->showFingerIndicator({1.0f, 2.0f, 0.0f});
    EXPECT_FALSE(indicator.activeSelf()) << "after game over it is only hidden";

    auto& red = engine->CreateObject("RedOverlay").AddComponent<zx::UIImage>();
    screen->RedOverlay = &red;
    screen->FlashRedOverlay();
    float peak = 0.0f;
    // The alpha rises and falls again within these frames, so the highest value is kept. A frame
    // need not land exactly on the peak, hence the range from 0.6 to 0.7.
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        peak = std::max(peak, red.color.a);
    }
    EXPECT_GT(peak, 0.6f);
    EXPECT_LE(peak, 0.7f + 1e-4f) << "never beyond red at 0.7";
    EXPECT_EQ(red.color, zx::Color(1.0f, 0.0f, 0.0f, 0.0f)) << "red, clear again";
}

}  // namespace

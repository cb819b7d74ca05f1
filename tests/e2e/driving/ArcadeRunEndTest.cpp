// The real driving scene, headless and seeded, in arcade mode for a player past the onboarding
// whose stored best is 0. Giving up at the continue offer: the end-of-run panel shows the new
// best with its brag strip, bragging shares the best-score text through the share stand-in, the
// cover and the strip go 3 s later, and Home opens "start" at full speed. Without a video the
// offer is a continue for coins: it respawns a police car for its price, and the next wreck ends
// the run on the panel.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "e2e/driving/DrivingGame.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Files.h"
#include "engine/services/LocalVideoAds.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/GameManager.h"
#include "frame/Preferences.h"
#include "progression/Fuel.h"
#include "road/player/VehicleController.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/LegacyBustedPanel.h"
#include "support/EngineTest.h"
#include "traffic/CarSpawner.h"

namespace {

using Zandrix::GameManager;
using Zandrix::GameplayMode;
using Zandrix::Preferences;
using Zandrix::VehicleController;

// Both tests begin in the middle of a run: SetUp loads the driving scene and holds a touch for
// three seconds, so a score above zero exists before the test body wrecks the car.
class ArcadeRunEndTest : public zxtest::EngineTest {
protected:
    // GameManager::Mode() hands out a reference to state that outlives a single test, so the value
    // found at the start is kept here and TearDown writes it back.
    GameplayMode savedMode{};

    void SetUp() override {
        savedMode = GameManager::Mode();
        drivingtest::SetUpDrivingGame(*engine);
        drivingtest::PastTheOnboardingInArcade();
        // With a stored best of 0, a run that scores at all counts as a new best.
        Preferences::SetInt(Preferences::Keys::BestScore, 0);
        // Seeded before the scene loads, so that random draws made during loading repeat as well.
        zx::Random::InitState(20261227u);
        engine->LoadScene("main");
        Frames(3);
        // Held for 3 s, so that the run scores.
        Touch(180);
    }
    // Holds a finger down for the given frames, then lifts it and runs one more frame so the
    // release is processed; Touch(2) therefore advances three frames.
    void Touch(int frames) {
        zx::Input& input = engine->GetSystem<zx::Input>();
        input.Play(zx::InputScript().TouchDown(0, 1, drivingtest::StartAreaMiddle(*engine)));
        Frames(frames);
        input.Play(zx::InputScript().TouchUp(0, 1));
        Frames(1);
    }
    // A failed ASSERT leaves only this helper: the failure is recorded, but the calling test
    // carries on with its next line.
    void Wreck() { ASSERT_TRUE(drivingtest::WreckTheCar(*engine)); }
    void TearDown() override { GameManager::Mode() = savedMode; }

    static Zandrix::DrivingSceneCanvasController& Screen() {
        return *Zandrix::DrivingSceneCanvasController::Instance();
    }
    // Counts 60 frames to a second. Adding a half rounds to the nearest frame, so a product just
    // under a whole number loses none: 2.6 s gives 156 frames.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // An empty reference counts as not shown, so a negative check also passes when the object is
    // gone. Only the object's own flag is asked, not its parents'.
    static bool Shown(const zx::Ref<zx::GameObject>& o) { return o && o->activeSelf(); }
    static bool Shown(const zx::Ref<zx::Button>& b) { return b && b->gameObject().activeSelf(); }
    // Empty as long as the share file cannot be read, which is how a test tells that nothing was
    // shared.
    static std::optional<std::string> SharedText() {
        return zx::ReadFileText(zx::Services::Current().paths().DataPath("shared.txt"));
    }
};

TEST_F(ArcadeRunEndTest, GivingUpOnANewBestOffersTheBragWhichSharesTheScoreAndThenGoes) {
    Wreck();
    ASSERT_TRUE(Shown(Screen().GiveUpButton));
    // Invokes the handler directly, without a tap through the input system, so the button's place
    // on the screen plays no part.
    Screen().GiveUpButton->onClick.Invoke();
    Seconds(4.0f);

    Zandrix::LegacyBustedPanel& panel = *Screen().LegacyBustedPanel;
    ASSERT_TRUE(panel.gameObject().activeSelf());
    const int score = GameManager::Score();
    EXPECT_GT(score, 0);
    EXPECT_EQ(Preferences::GetInt(Preferences::Keys::BestScore), score);
    EXPECT_TRUE(Shown(panel.NewHighscoreLabel));
    ASSERT_TRUE(Shown(panel.ShareHighscoreStripButton));
    EXPECT_EQ(panel.ShareAchievementText->text, "Brag ");
    EXPECT_FLOAT_EQ(
        panel.ShareHighscoreStripButton->GetComponent<zx::RectTransform>()->anchoredPosition.y,
        -451.0f);
    EXPECT_FALSE(SharedText()) << "nothing shared yet";

    const int coins = Preferences::GetCoins();
    panel.ShareHighscoreStripButton->onClick.Invoke();
    Frames(1);
    EXPECT_EQ(SharedText(), "My best score on Zandrix is " + std::to_string(score) +
                                ". Probably better than yours...");
    EXPECT_FALSE(Shown(Screen().LoadingPanel)) << "the cover comes 0.25 s later";
    Seconds(0.5f);
    EXPECT_TRUE(Shown(Screen().LoadingPanel));
    // Together with the frames already run since the click this makes 1 + 30 + 156 = 187 frames,
    // about 3.1 s, just past the moment the cover and strip go.
    Seconds(2.6f);
    EXPECT_FALSE(Shown(Screen().LoadingPanel)) << "3 s after the screenshot";
    EXPECT_FALSE(Shown(panel.ShareHighscoreStripButton));
    EXPECT_EQ(Preferences::GetCoins(), coins) << "a share pays nothing by itself";

    // Slowed on purpose: at normal speed the later check for 1.0 would pass even if Home never
    // reset the scale.
    zx::Time::SetTimeScale(0.1f);
    panel.HomeRoundButton->onClick.Invoke();
    Frames(3);
    EXPECT_FLOAT_EQ(zx::Time::timeScale(), 1.0f);
    ASSERT_NE(engine->activeScene(), nullptr);
    EXPECT_EQ(engine->activeScene()->name, "start");
}

TEST_F(ArcadeRunEndTest, WithoutAVideoACoinsContinueRespawnsAPoliceCarForItsPrice) {
    // Switched off before the wreck, so the offer that follows finds no video to propose.
    zx::Services::Current().localVideoAds()->rewardedAvailable = false;
    // Held as a Ref, not a raw pointer, because it turns false once the car is destroyed; the
    // check after the respawn relies on that.
    const zx::Ref<VehicleController> first = VehicleController::Instance();
    Wreck();
    ASSERT_TRUE(Shown(Screen().ContinueWithCoins));
    EXPECT_FALSE(Shown(Screen().ContinueWithVideo));
    EXPECT_EQ(Screen().ContinueWithCoins->GetComponentInChildren<zx::Text>()->text,
              "Continue For " + std::to_string(Screen().CoinsToContinue) + " Coins");
    const int coins = Preferences::GetCoins();
    Screen().ContinueWithCoins->onClick.Invoke();
    Seconds(5.0f);

    VehicleController* police = VehicleController::Instance();
    ASSERT_NE(police, nullptr);
    EXPECT_FALSE(first) << "the wrecked car is gone";
    EXPECT_TRUE(police->IsPolice);
    EXPECT_EQ(Zandrix::CarSpawner::Instance()->mode, Zandrix::CarSpawner::TrafficMode::Pursuit);
    EXPECT_EQ(Preferences::GetCoins(), coins - Screen().CoinsToContinue);
    EXPECT_EQ(Preferences::GetAdsWatched(), 0);
    // Counted before the touch that starts the police car's run. The prePlay check then proves the
    // run did start, without which an unchanged count would mean nothing.
    const int canisters = Zandrix::Fuel::Cannisters();
    Touch(2);
    EXPECT_FALSE(police->prePlay);
    EXPECT_EQ(Zandrix::Fuel::Cannisters(), canisters) << "the police car costs no fuel";

    // This run has already used its continue, so the second wreck leads to the end-of-run panel
    // without any button being pressed.
    Wreck();
    EXPECT_FALSE(Shown(Screen().continueGamePanel)) << "no second offer";
    Seconds(3.0f);
    EXPECT_TRUE(Screen().LegacyBustedPanel->gameObject().activeSelf());
}

}  // namespace

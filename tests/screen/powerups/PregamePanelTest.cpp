// The pregame powerup panel on the driving screen's canvas with the real button template and
// popups, over a live compendium read from a temporary content folder.
#include "engine/core/Time.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "frame/Cache.h"
#include "frame/ColorHelper.h"
#include "progression/BuyMorePowerupsPopup.h"
#include "progression/JobManager.h"
#include "progression/UnlockPowerupPopup.h"
#include "scenes/PowerupPanelTemplates.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/PowerupButtonChargesWidget.h"
#include "screen/PowerupButtonTimerWidget.h"
#include "screen/PowerupIconSpriteHolder.h"
#include "screen/PregamePowerupButton.h"
#include "screen/PregamePowerupPanel.h"
#include "tests/progression/PopupFixture.h"

namespace {

using Zandrix::PregamePowerupButton;
using Zandrix::PregamePowerupPanel;

// Builds one compendium record as JSON text, with "$type" naming the kind of powerup. The default
// expiry lies far in the past, so a record has no free use unless a test gives a later date. Name
// and type are inserted unescaped and must not contain quotes.
std::string Entry(const std::string& type, const std::string& name, int charges, bool unlocked,
                  bool active, const std::string& expiry = "0001-01-01T00:00:00", int job = 3) {
    return R"({"IsUnlocked":)" + std::string(unlocked ? "true" : "false") + R"(,"Name":")" + name +
           R"(","Description":"About )" + name + R"(","JobToUnlock":)" + std::to_string(job) +
           R"(,"Charges":)" + std::to_string(charges) + R"(,"Active":)" +
           (active ? "true" : "false") + R"(,"infiniteChargesExpiryDate":")" + expiry +
           R"(","$type":")" + type + R"("})";
}

// Start writes the records to disk, loads the scene and shows the panel; the helpers then read
// button i and record i, which stand in the same order as the entries passed in.
class PregamePanelTest : public progressiontest::PopupTest {
protected:
    PregamePowerupPanel* panel = nullptr;
    Zandrix::DrivingSceneCanvasController* screen = nullptr;

    PregamePanelTest() {
        // The panel's buttons are made from this template, so it is registered before any Start.
        Zandrix::RegisterPowerupButtonTemplate(*engine);
        Zandrix::Preferences::SetIsOnBoardingFinished(true);
    }
    // The scene with the panel over the compendium of records; the panel shown.
    void Start(const std::vector<std::string>& records) {
        std::string text = "[";
        for (const std::string& r : records)
            text += (text.size() > 1 ? "," : "") + r;
        // The built-in and the saved file get the same text, so the panel starts from these
        // records whichever of the two is used.
        WriteBuiltIn("powerup-compendium.json", text + "]");
        WriteSaved("powerup-compendium.json", text + "]");
        // The scene is loaded anew, so a test may call Start repeatedly; screen and panel then
        // point into the latest scene and older pointers must not be used.
        Load("main");
        zx::GameObject& canvas = *engine->Find("Canvas");
        screen = &canvas.AddComponent<Zandrix::DrivingSceneCanvasController>();
        zx::GameObject& row = engine->CreateObject("PregamePowerupPanel");
        row.transform().SetParent(&Panel().transform(), false);
        row.AddComponent<zx::RectTransform>().sizeDelta = {900, 180};
        Zandrix::BuildPregamePowerupPanel(*engine, *screen, row);
        panel = screen->PregamePowerupPanel.Get();
        panel->Show();
        Frames(1);
    }
    // The button is looked up afresh at each call, because a rebuild replaces the buttons. An
    // index out of range throws.
    PregamePowerupButton& Button(size_t i) { return *panel->PregamePowerupButtons.at(i); }
    std::string Charges(size_t i) { return Button(i).PowerupButtonChargesWidget->Text->text; }
    bool ChargesShown(size_t i) {
        return Button(i).PowerupButtonChargesWidget->gameObject().activeSelf();
    }
    bool TimerShown(size_t i) {
        return Button(i).PowerupButtonTimerWidget->gameObject().activeSelf();
    }
    // The colour as hex is the visible on/off state: CC6633 for a powerup that is on, 999999 for
    // one that is off.
    std::string Box(size_t i) {
        return Zandrix::ColorHelper::ColorToHex(Button(i).PowerupBoxBackground->color);
    }
    void Tap(size_t i) { Button(i).Button->onClick.Invoke(); }
    std::shared_ptr<Zandrix::Powerup> Record(size_t i) {
        return (*Zandrix::Cache::Instance().PowerupCompendium()->Powerups)[i];
    }
    int Held(size_t i) {
        // Compares shared pointers, so only the very record of the live compendium counts.
        // Counting, where a search would do, also exposes a record added twice.
        return static_cast<int>(
            std::count(panel->ActivePowerups.begin(), panel->ActivePowerups.end(), Record(i)));
    }
    std::string SavedText() { return ReadText(SavedPath("powerup-compendium.json")); }
};

TEST_F(PregamePanelTest, TapsToggleAPowerupItsCountAndItsStoredChoice) {
    Start({Entry("ShieldDeflectorPowerup", "Shield", 3, true, true)});
    EXPECT_EQ(Box(0), "CC6633");
    EXPECT_EQ(Charges(0), "2") << "the run's own charge is left out";
    EXPECT_TRUE(Button(0).Rays->activeSelf());
    EXPECT_EQ(Held(0), 1);
    // The powerup starts on, so the taps go off, on, off. With 3 charges the label reads 3 while
    // off and 2 while on, since the charge meant for this run is taken out of the shown number.
    const struct {
        const char* box;
        const char* count;
        int held;
        bool stored;
    } taps[] = {{"999999", "3", 0, false}, {"CC6633", "2", 1, true}, {"999999", "3", 0, false}};
    for (const auto& t : taps) {
        Tap(0);
        EXPECT_EQ(Box(0), t.box);
        EXPECT_EQ(Charges(0), t.count);
        EXPECT_EQ(Held(0), t.held);
        EXPECT_EQ(Button(0).Rays->activeSelf(), t.held == 1);
        // Start writes "Active" with no space after the colon, so finding it with a space proves
        // that the tap itself had the file written again.
        EXPECT_NE(SavedText().find(std::string("\"Active\": ") + (t.stored ? "true" : "false")),
                  std::string::npos);
        EXPECT_TRUE(log.Contains(zx::LogLevel::Log, "Clicked Shield powerup"));
    }
}

// The run's effects ask every frame: the answer is the live records', whatever the built-in
// and saved files say once they have been read.
TEST_F(PregamePanelTest, WhetherAPowerupIsOnComesFromTheLiveRecordsNotTheFiles) {
    Start({Entry("ShieldDeflectorPowerup", "Shield", 3, true, true),
           Entry("SuperBombPowerup", "Super Bomb", 3, true, false)});
    // Both answers are fixed first, so that the checks after the swap compare with a known state.
    ASSERT_TRUE(panel->IsPowerupTypeActive<Zandrix::ShieldDeflectorPowerup>());
    ASSERT_FALSE(panel->IsPowerupTypeActive<Zandrix::SuperBombPowerup>());
    const std::string swapped = "[" + Entry("ShieldDeflectorPowerup", "Shield", 3, true, false) +
                                "," + Entry("SuperBombPowerup", "Super Bomb", 3, true, true) + "]";
    WriteBuiltIn("powerup-compendium.json", swapped);
    WriteSaved("powerup-compendium.json", swapped);
    EXPECT_TRUE(panel->IsPowerupTypeActive<Zandrix::ShieldDeflectorPowerup>());
    EXPECT_FALSE(panel->IsPowerupTypeActive<Zandrix::SuperBombPowerup>());
}

TEST_F(PregamePanelTest, AnUnusablePowerupOpensItsPopupAndASecondOneClosesTheFirst) {
    // Two ways of being unusable: the first is unlocked but has no charges and leads to the buy
    // popup, the second is locked until job 5 and leads to the unlock popup.
    Start({Entry("SuperBombPowerup", "Super Bomb", 0, true, true),
           Entry("BombMagnetPowerup", "Magnet", 0, false, false, "0001-01-01T00:00:00", 5)});
    EXPECT_EQ(Box(0), "999999");
    EXPECT_EQ(Charges(0), "0");
    EXPECT_FALSE(Record(0)->Active) << "no charges: switched off at the show";
    EXPECT_TRUE(Button(1).Lock->activeSelf());
    EXPECT_FALSE(ChargesShown(1));
    Tap(0);
    auto* more = dynamic_cast<Zandrix::BuyMorePowerupsPopup*>(panel->Popup());
    ASSERT_NE(more, nullptr);
    // The reference turns false once the popup is gone, which a plain pointer could not tell.
    const zx::Ref<Zandrix::Popup> first = more;
    Frames(20);
    EXPECT_TRUE(panel->HasActivePopup());
    EXPECT_EQ(more->TitlePopup->text, "Super Bomb");
    EXPECT_EQ(more->PowerupDescription->text, "About Super Bomb");
    EXPECT_EQ(more->PowerupIconImage->sprite(),
              screen->PowerupIconSpriteHolder->PowerupTypeToSprites[Zandrix::PowerupType::SuperBomb]
                  .Promo);
    // The first popup is still open here. The second tap must replace it and log the error, not be
    // ignored.
    Tap(1);
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error,
                             "Showing a popup while another popup is active. Disabling older "
                             "popup."));
    auto* unlock = dynamic_cast<Zandrix::UnlockPowerupPopup*>(panel->Popup());
    ASSERT_NE(unlock, nullptr);
    EXPECT_EQ(unlock->FinishJobToUnlockText->text, "Finish job 5 to unlock");
    // The older popup does not have to vanish at once, so it gets some frames to close.
    Frames(30);
    EXPECT_FALSE(first) << "the first one closed";
    EXPECT_FALSE(Record(1)->Active);
}

TEST_F(PregamePanelTest, FreeUseIsOnAtEveryShowCountsDownAndEndsInOneRebuild) {
    // Free for 2 s more: the countdown shows, then the charges come back.
    const std::string expiry = zx::ToIsoText(T.AddSeconds(2.5));
    Start({Entry("CoinDoublerPowerup", "Doubler", 4, true, false, expiry)});
    EXPECT_EQ(Box(0), "CC6633");
    EXPECT_TRUE(Record(0)->Active);
    EXPECT_TRUE(TimerShown(0));
    EXPECT_FALSE(ChargesShown(0));
    // Two and a half seconds are less than a minute, and the label shows hours and minutes only.
    EXPECT_EQ(Button(0).PowerupButtonTimerWidget->Text->text, "00h 00m");
    const std::string count = Charges(0);
    // Two taps bring the choice back to where it was; the shown count must be the same afterwards.
    Tap(0);
    Tap(0);
    EXPECT_EQ(Charges(0), count) << "free use spends no shown charge";
    // Tracks the button object itself: a rebuild destroys it, so the reference turning false is
    // the sign that one took place.
    const zx::Ref<PregamePowerupButton> before = &Button(0);
    log.Clear();
    // The clock is moved by hand to half a second past the expiry at 2.5 s; the frames after it
    // give the panel the chance to notice.
    services().clock().Set(T.AddSeconds(3));
    for (int i = 0; i < 4 * 60; ++i)
        Frames(1);
    EXPECT_FALSE(before) << "rebuilt";
    EXPECT_EQ(panel->PregamePowerupButtons.size(), 1u);
    EXPECT_TRUE(ChargesShown(0));
    EXPECT_FALSE(TimerShown(0));
    // The powerup is still on after the rebuild, so of its 4 charges one is set aside and 3 are
    // shown.
    EXPECT_EQ(Charges(0), "3");
    const zx::Ref<PregamePowerupButton> after = &Button(0);
    // Had the expiry been acted on again, the new button would have been replaced as well.
    Frames(3 * 60);
    EXPECT_TRUE(after) << "only once";
}

// Back from the background: a showing panel rebuilds from the clock, but once its fade has
// begun it finishes the hide that the background stopped, so the pregame's end can come.
TEST_F(PregamePanelTest, BackFromTheBackgroundAfterTheFadeBeganThePanelIsHidden) {
    for (bool fading : {false, true}) {
        SCOPED_TRACE(fading ? "fading" : "showing");
        Start({Entry("ShieldDeflectorPowerup", "Shield", 3, true, true)});
        if (fading)
            panel->FadeOut();
        engine->BroadcastAppPause(true);
        Frames(60);
        engine->BroadcastAppPause(false);
        Frames(60);
        EXPECT_EQ(panel->isShowing, !fading);
        // Hiding clears the buttons, while a showing panel must have them again after its rebuild.
        EXPECT_EQ(panel->PregamePowerupButtons.empty(), fading);
    }
}

// The row grows with the screen's width to its height: full size at 9:16, a fifth larger at 3:4,
// a little smaller on a taller phone.
TEST_F(PregamePanelTest, TheRowIsScaledByTheScreensShape) {
    // The expected scales lie on one line, 0.4 + 16/15 * width / height: 9:16 gives 0.4 + 0.6 = 1,
    // 3:4 gives 0.4 + 0.8 = 1.2, and 1:2 gives 0.4 + 0.5333 = 0.9333.
    const struct {
        int width, height;
        float scale;
    } screens[] = {{1080, 1920, 1.0f}, {1536, 2048, 1.2f}, {1080, 2160, 0.9333f}};
    for (const auto& s : screens) {
        SCOPED_TRACE(::testing::Message() << s.width << "x" << s.height);
        // The size is set before Start, so that the panel is built and shown at this shape.
        engine->GetSystem<zx::Window>().SetHeadlessSize(s.width, s.height);
        Start({Entry("ShieldDeflectorPowerup", "Shield", 3, true, true)});
        const zx::Vec3 scale = panel->transform().localScale();
        EXPECT_NEAR(scale.x, s.scale, 1e-3f);
        EXPECT_NEAR(scale.y, s.scale, 1e-3f);
    }
}

TEST_F(PregamePanelTest, TheWinBoostsButtonLeadsHomeOnlyFromAStoryRunWithTheArcadeOpen) {
    auto& jobs = engine->CreateObject("Jobs").AddComponent<Zandrix::JobManager>();
    (void)jobs;
    // Job 5 reaches the threshold exactly and counts as open; job 4 does not.
    settings().Tweaks.UnlockSurvivalModeThreshold = 5.0f;
    const struct {
        int job;
        Zandrix::GameplayMode mode;
        bool offered;
    } cases[] = {
        {5, Zandrix::GameplayMode::StoryMode, true},
        {5, Zandrix::GameplayMode::Arcade, false},
        {4, Zandrix::GameplayMode::StoryMode, false},
        {4, Zandrix::GameplayMode::Arcade, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.job);
        Zandrix::Preferences::SetJobID(c.job);
        Zandrix::GameManager::Mode() = c.mode;
        // With no charges left, a tap opens the buy popup that carries the button under test.
        Start({Entry("SuperBombPowerup", "Super Bomb", 0, true, false)});
        Tap(0);
        auto* more = dynamic_cast<Zandrix::BuyMorePowerupsPopup*>(panel->Popup());
        ASSERT_NE(more, nullptr);
        Frames(2);
        EXPECT_EQ(more->WinBoostsButton->gameObject().activeSelf(), c.offered);
        if (c.offered) {
            // Time is slowed first, so that the check for 1 afterwards proves that leaving for the
            // start scene restores normal speed.
            zx::Time::SetTimeScale(0.1f);
            more->WinBoostsButton->onClick.Invoke();
            EXPECT_EQ(ActiveScene(), "start");
            EXPECT_FLOAT_EQ(zx::Time::timeScale(), 1.0f);
        }
    }
}

}  // namespace

/*
 * Checks when and where the story's screen pieces appear: the briefing, the job banner, the
 * continue countdown and the job HUD. Each test starts a piece, steps frames to just before and
 * just after a deadline, and reads texts, positions and active flags on both sides. The briefing's
 * slides are stepped in real time because they must ignore the time scale, while the banner and
 * HUD tests step in seconds of game time. ShowCharacterDialogueAndDo reaches the briefing through
 * the driving screen, so a fixture has to hook it up there first.
 */
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "frame/Easer.h"
#include "progression/Popup.h"
#include "progression/SurviveJob.h"
#include "screen/JobFlavorUI.h"
#include "screen/Message.h"
#include "screen/UICountdown.h"
#include "screen/story/StoryFixture.h"

namespace {

using Zandrix::JobFlavorUI;
using Zandrix::Message;
using Zandrix::Preferences;

// A briefing with separate hidden and visible places for its two moving parts, so a test can tell
// from a coordinate how far a slide has come: the portrait moves in x from -800 to -200, the box
// in y from -1200 to -400.
class BriefingTest : public storytest::StoryTest {
protected:
    JobFlavorUI* briefing = nullptr;
    int posts = 0;

    BriefingTest() {
        zx::GameObject& root = Child(mainPanel, "JobFlavorUI");
        briefing = &root.AddComponent<JobFlavorUI>();
        briefing->RavavPortrait = Child(root, "Portrait").GetComponent<zx::RectTransform>();
        briefing->RavavPortraitHiddenPosition = {-800, 0};
        briefing->RavavPortraitVisiblePosition = {-200, 0};
        briefing->MessageWrapper = Child(root, "Box").GetComponent<zx::RectTransform>();
        briefing->MessageWrapperHiddenPosition = {0, -1200};
        briefing->MessageWrapperVisiblePosition = {0, -400};
        briefing->FlavorTextUI = &Child(root, "Text").AddComponent<zx::Text>();
        briefing->TapToContinue = &Child(root, "Tap").AddComponent<zx::Text>();
        // Linear motion leaves the hidden place from the start of the slide, which the check
        // shortly before its end relies on.
        briefing->MovementEaser = Zandrix::MathUtils::Easer::Equations::Linear;
        screen.JobFlavorUI = briefing;
        root.SetActive(false);
    }
    // The tap label comes on only when the slide in has finished and goes off as soon as hiding
    // begins, so it marks the time in which the briefing waits.
    bool TapShown() const { return briefing->TapToContinue->gameObject().activeSelf(); }
    // The fixed step shrinks with the scale, 0.02 to 0.002 at a tenth, so their ratio stays the
    // same.
    void SetTimeScale(float scale) {
        zx::Time::SetTimeScale(scale);
        zx::Time::SetFixedDeltaTime(0.02f * scale);
    }
};

TEST_F(BriefingTest, ItSlidesInHalfASecondOfRealTimeAtEitherTimeScale) {
    for (float scale : {1.0f, 0.1f}) {
        SCOPED_TRACE(scale);
        SetTimeScale(scale);
        JobFlavorUI::ShowCharacterDialogueAndDo("Bring the van back.", [this] { ++posts; });
        EXPECT_FALSE(JobFlavorUI::IsShowing()) << "at the end of the frame";
        Frames(1);
        EXPECT_TRUE(JobFlavorUI::IsShowing());
        EXPECT_TRUE(briefing->gameObject().activeSelf());
        EXPECT_EQ(briefing->FlavorTextUI->text, "Bring the van back.");
        // 27 frames here and the one before make 28, about 0.47 s, just short of the half second;
        // the 6 frames further on bring it to about 0.57 s. In game time at scale 0.1 the slide
        // would need some 300 frames.
        RealSeconds(0.45f);
        EXPECT_FALSE(TapShown());
        EXPECT_GT(briefing->RavavPortrait->anchoredPosition.x, -800.0f);
        RealSeconds(0.1f);
        EXPECT_TRUE(TapShown());
        EXPECT_FLOAT_EQ(briefing->RavavPortrait->anchoredPosition.x, -200.0f);
        EXPECT_FLOAT_EQ(briefing->MessageWrapper->anchoredPosition.y, -400.0f);

        // posts keeps counting over both rounds, so the check is against its value before this
        // hide.
        const int before = posts;
        briefing->HideJobFlavorUIAndFinishPregame();
        briefing->HideJobFlavorUIAndFinishPregame();
        EXPECT_FALSE(TapShown());
        RealSeconds(0.45f);
        EXPECT_TRUE(JobFlavorUI::IsShowing());
        EXPECT_EQ(posts, before);
        RealSeconds(0.1f);
        EXPECT_FALSE(JobFlavorUI::IsShowing());
        EXPECT_EQ(posts, before + 1) << "a second tap adds nothing";
        EXPECT_FALSE(briefing->gameObject().activeSelf());
        EXPECT_FLOAT_EQ(briefing->RavavPortrait->anchoredPosition.x, -800.0f);
    }
}

TEST_F(BriefingTest, WithAPopupOpenItSitsOnePlaceLower) {
    // Calls Show directly, which places the briefing at once instead of at the end of the frame.
    const auto place = [this] {
        briefing->gameObject().SetActive(true);
        briefing->Show("Hi", nullptr);
        return briefing->transform().GetSiblingIndex();
    };
    const int count = mainPanel.transform().childCount();
    EXPECT_EQ(place(), count - 3);
    ASSERT_NE(Zandrix::Popup::CreateUnlockSurvivalModePopup(), nullptr);
    EXPECT_EQ(mainPanel.transform().childCount(), count + 1);
    // The popup adds a child but the briefing keeps its index, so one more sibling comes after it.
    // With a count of 4, both 4 - 3 and 5 - 4 give 1.
    EXPECT_EQ(place(), count + 1 - 4);
}

TEST_F(BriefingTest, WithoutABriefingTheRunGoesOnAtOnce) {
    // With no briefing to tap away, the callback has to run by itself or the run would never go
    // on.
    screen.JobFlavorUI = nullptr;
    JobFlavorUI::ShowCharacterDialogueAndDo("Bring the van back.", [this] { ++posts; });
    Frames(1);
    EXPECT_EQ(posts, 1);
    EXPECT_FALSE(JobFlavorUI::IsShowing());
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "No job briefing on the driving screen"));
}

TEST_F(BriefingTest, ABriefingCutOffWithItsSceneNoLongerHoldsTheFirstTouch) {
    JobFlavorUI::ShowCharacterDialogueAndDo("Bring the van back.", [this] { ++posts; });
    // Two frames leave the slide in far from done, so the briefing is cut off in the middle of its
    // movement.
    Frames(2);
    ASSERT_TRUE(JobFlavorUI::IsShowing());
    // The briefing hangs below the canvas and goes with it. Its showing state must end too, but
    // the callback must not run, as nobody finished the briefing.
    zx::Destroy(canvas);
    Frames(1);
    EXPECT_FALSE(JobFlavorUI::IsShowing());
    EXPECT_EQ(posts, 0);
}

class BannerTest : public storytest::StoryTest {
protected:
    static bool Shown(const zx::Ref<zx::Text>& text) { return text->gameObject().activeSelf(); }
};

TEST_F(BannerTest, EachLineShowsOnlyWithItsValueAndNeverOnTheEndOfRunPanel) {
    struct Case {
        int job, reward;
        bool busted;
        bool jobShown, rewardShown;
    };
    // A zero hides its own line and leaves the other alone; the end-of-run flag hides both even
    // with values of 3 and 350.
    for (const Case& c : std::vector<Case>{{0, 0, false, false, false},
                                           {0, 120, false, false, true},
                                           {3, 0, false, true, false},
                                           {3, 350, false, true, true},
                                           {3, 350, true, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.job << " " << c.reward << " " << c.busted);
        Message::Show("Wreck 5 buses", c.job, c.reward, c.busted);
        Message* banner = Message::message().Get();
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->Content->text, "Wreck 5 buses");
        EXPECT_EQ(Shown(banner->JobNumber), c.jobShown);
        EXPECT_EQ(Shown(banner->Reward), c.rewardShown);
        // The texts are written even when their lines are hidden, so a job of 0 still reads "Job
        // 0".
        EXPECT_EQ(banner->JobNumber->text, "Job " + std::to_string(c.job));
        EXPECT_EQ(banner->Reward->text, "Reward " + std::to_string(c.reward));
        EXPECT_TRUE(banner->Wrapper->activeSelf());
        if (c.busted) {
            EXPECT_EQ(banner->transform().parent(), &busted->transform());
            // The panel's children were Coins and then BustedTitle, so index 1 puts the banner
            // between them.
            EXPECT_EQ(banner->transform().GetSiblingIndex(), 1);
        } else {
            EXPECT_EQ(banner->transform().parent(), &canvas.transform());
        }
    }
    // Left-out job and reward arguments act like zeros.
    Message::Show("Arcade: score 5000");
    EXPECT_FALSE(Shown(Message::message()->JobNumber));
    EXPECT_FALSE(Shown(Message::message()->Reward));
}

TEST_F(BannerTest, HideSlidesOnlyTheLatestBannerUpAndOutInHalfASecond) {
    Message::Hide();
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "Trying to hide missing message"));

    Message::Show("First", 1, 300, false);
    Message* first = Message::message().Get();
    Message::Show("Second", 1, 300, false);
    Message* second = Message::message().Get();
    ASSERT_NE(first, second);
    // The slide's end is measured from this resting place, 1500 units up, so it is read before the
    // hide begins.
    const zx::Vec2 rest = second->jobsMessageOriginalPosition;
    auto* box = second->Wrapper->GetComponent<zx::RectTransform>();
    Message::Hide();
    // At 0.3 of 0.5 s a linear slide would be 900 units up; the bounds of 500 and 1500 leave room
    // for easing.
    Seconds(0.3f);
    EXPECT_GT(box->anchoredPosition.y, rest.y + 500.0f);
    EXPECT_LT(box->anchoredPosition.y, rest.y + 1500.0f);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(box->anchoredPosition.y, rest.y + 1500.0f);
    EXPECT_FALSE(second->Wrapper->activeSelf());
    EXPECT_TRUE(first->Wrapper->activeSelf()) << "an earlier banner stays";
}

TEST_F(BannerTest, TheCountdownShowsItsWholeSecondsLeftThenZeroForATenthAndRunsOut) {
    zx::GameObject& panel = Child(canvas, "continueGamePanel");
    screen.continueGamePanel = &panel;
    zx::GameObject& counter = Child(panel, "ContinueCounter");
    // Switching the counter on starts the countdown, so it stays off until its ring, text and
    // Duration are set.
    counter.SetActive(false);
    auto& countdown = counter.AddComponent<Zandrix::UICountdown>();
    countdown.OuterCounter = &Child(counter, "Ring").AddComponent<zx::UIImage>();
    countdown.TimeText = &Child(counter, "Number").AddComponent<zx::Text>();
    countdown.Duration = 5.0f;
    // The second round shows that switching the counter on again starts over from 5 with a full
    // ring.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        panel.SetActive(true);
        counter.SetActive(true);
        EXPECT_EQ(countdown.TimeText->text, "5") << "at once";
        EXPECT_FLOAT_EQ(countdown.OuterCounter->fillAmount, 1.0f);
        std::vector<std::string> seen;
        float zeroAt = -1.0f, ranOutAt = -1.0f;
        // 300 steps of 0.02 s are 6 s, enough for the expected 5.1 s, and they bound the loop
        // should the countdown never run out.
        for (int step = 1; step <= 300 && ranOutAt < 0.0f; ++step) {
            Frames(1, 0.02f);
            const float t = 0.02f * static_cast<float>(step);
            // Only changes of text are kept, so the list shows the order of the numbers and would
            // reveal a skipped or returning one.
            if (seen.empty() || seen.back() != countdown.TimeText->text)
                seen.push_back(countdown.TimeText->text);
            // Step 125 is 2.5 s, half of the 5 s.
            if (step == 125) {
                EXPECT_NEAR(countdown.OuterCounter->fillAmount, 0.5f, 0.01f);
            }
            if (zeroAt < 0.0f && countdown.TimeText->text == "0")
                zeroAt = t;
            // The countdown switches off the screen's continue panel when it runs out.
            if (!panel.activeSelf())
                ranOutAt = t;
        }
        EXPECT_EQ(seen, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
        EXPECT_FLOAT_EQ(countdown.OuterCounter->fillAmount, 0.0f);
        EXPECT_NEAR(zeroAt, 5.0f, 0.03f);
        EXPECT_NEAR(ranOutAt - zeroAt, 0.1f, 0.03f) << "0 shows for a tenth of a second";
        counter.SetActive(false);
    }
}

class HudTest : public storytest::StoryTest {};

TEST_F(HudTest, TheDoneLabelComesASecondAfterTheSuccessColourEvenWithTheHudSwitchedOff) {
    // Index 4 would give "JOB 5 DONE". It is raised to 5 shortly before the label appears, which
    // proves that the number is read late.
    Preferences::SetJobID(4);
    Activate(std::make_shared<Zandrix::SurviveJob>(300, 60));
    EXPECT_TRUE(hud.Counter->gameObject().activeSelf());
    hud.Complete();
    EXPECT_EQ(hud.Counter->color, hud.SuccessColor);
    EXPECT_EQ(hud.RestrictionDescription->color, hud.SuccessColor);
    // The second's wait must not depend on the HUD object being active.
    hud.gameObject().SetActive(false);
    Seconds(0.9f);
    EXPECT_FALSE(hud.JobCompletedLabel->gameObject().activeSelf());
    Preferences::SetJobID(5);
    Seconds(0.2f);
    EXPECT_TRUE(hud.JobCompletedLabel->gameObject().activeSelf());
    EXPECT_EQ(hud.JobCompletedLabel->text, "JOB 6 DONE") << "the number of that moment";
    EXPECT_FALSE(hud.Counter->gameObject().activeSelf());
    EXPECT_FALSE(hud.JobTypeDescription->gameObject().activeSelf());

    hud.Reset();
    EXPECT_EQ(hud.Counter->color, zx::Color::White());
    EXPECT_FALSE(hud.JobCompletedLabel->gameObject().activeSelf());
}

TEST_F(HudTest, AWreckedCarGetsNoFailedLabel) {
    for (bool wrecked : {false, true}) {
        SCOPED_TRACE(wrecked);
        MakeCar();
        car->isCarWrecked = wrecked;
        // Reset clears the colours and the failed label that the row before left on the shared
        // HUD.
        hud.Reset();
        hud.Counter->gameObject().SetActive(true);
        hud.Fail();
        EXPECT_FALSE(hud.Counter->gameObject().activeSelf());
        EXPECT_EQ(hud.Counter->color, hud.FailColor);
        EXPECT_EQ(hud.JobTypeDescription->color, hud.FailColor);
        EXPECT_EQ(hud.JobFailedLabel->gameObject().activeSelf(), !wrecked);
        zx::Destroy(car->gameObject());
        Frames(1);
    }
}

}  // namespace

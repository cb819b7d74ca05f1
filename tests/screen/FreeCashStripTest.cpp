// The end-of-run panel's free-cash strip: greyed with a countdown while the cooldown lasts,
// collectable once it is over; the countdown stops at zero and brings the collectable strip.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/Preferences.h"
#include "frame/gm/GmFixture.h"
#include "screen/LegacyBustedPanel.h"

namespace {

using Zandrix::Preferences;

// Holds a panel with its two strips and a cooldown of 81 minutes. The tests choose how much of it
// is left by moving the stored date of the last payment, not by waiting.
class FreeCashStripTest : public gmtest::GmTest {
protected:
    Zandrix::LegacyBustedPanel* panel = nullptr;

    // Makes a button with a text child, which is where Label reads the wording. The strip starts
    // switched off, so one found on later was switched on by the panel.
    zx::Button& Strip(const char* name) {
        zx::GameObject& o = engine->CreateObject(name);
        o.transform().SetParent(&panel->transform(), false);
        o.AddComponent<zx::RectTransform>();
        zx::GameObject& label = engine->CreateObject("Label");
        label.transform().SetParent(&o.transform(), false);
        label.AddComponent<zx::Text>();
        o.SetActive(false);
        return o.AddComponent<zx::Button>();
    }
    void SetUp() override {
        GmTest::SetUp();
        panel = &engine->CreateObject("Panel").AddComponent<Zandrix::LegacyBustedPanel>();
        panel->CollectYourPaymentStripButton = &Strip("Collect");
        panel->CollectYourPaymentDisabledStripButton = &Strip("Greyed");
        Preferences::SetInt(Preferences::Keys::NumberOfCollectedCashGifts, 5);  // 81 minutes
        // Without this flag the panel shows neither strip, as the last test checks.
        Preferences::SetBool(Preferences::Keys::IsOnBoardingFinished, true);
    }
    // The true argument includes switched-off objects: the countdown test reads the greyed strip's
    // text after that strip has gone off.
    static std::string Label(const zx::Ref<zx::Button>& strip) {
        return strip->gameObject().GetComponentInChildren<zx::Text>(true)->text;
    }
    // Real seconds of frames, the wall clock keeping pace.
    void RealSeconds(int s) {
        // The clock moves a whole second ahead of the 60 frames that stand for it, so code that
        // reads the clock during those frames finds the second already gone.
        for (int i = 0; i < s; ++i) {
            services().clock().Advance(1.0);
            Frames(60);
        }
    }
};

TEST_F(FreeCashStripTest, TheGreyedStripCountsDownAndAtZeroTheCashCanBeTaken) {
    struct Case {
        // Seconds until the cooldown ends; zero or less means it is over.
        int secondsLeft;
        bool greyed;
        const char* text;
    };
    // 3620 s is one hour and 20 s, and the hour format drops the seconds. Zero already counts as
    // collectable. The cases share one panel, so the second must also undo the greyed state left
    // by the first.
    for (const Case c :
         {Case{3620, true, "Next payment in 01h00m"}, Case{0, false, "Collect your payment"},
          Case{-600, false, "Collect your payment"}}) {
        SCOPED_TRACE(c.secondsLeft);
        // Works back from the time left to the date of the last payment: 3620 - 4860 = -1240, a
        // payment taken 20 minutes 40 seconds ago.
        Preferences::SetDate(Preferences::Keys::LAST_CASH_DATE,
                             Now().AddSeconds(c.secondsLeft - 81 * 60));
        panel->ProcessFreecashStripButton();
        EXPECT_EQ(panel->CollectYourPaymentDisabledStripButton->gameObject().activeSelf(),
                  c.greyed);
        EXPECT_EQ(panel->CollectYourPaymentStripButton->gameObject().activeSelf(), !c.greyed);
        EXPECT_EQ(Label(c.greyed ? panel->CollectYourPaymentDisabledStripButton
                                 : panel->CollectYourPaymentStripButton),
                  c.text);
        // Holds in all three cases, also when the greyed strip is off.
        EXPECT_FALSE(panel->CollectYourPaymentDisabledStripButton->interactable);
    }

    // Three seconds to go: the countdown reaches zero and the strip turns collectable.
    Preferences::SetDate(Preferences::Keys::LAST_CASH_DATE, Now().AddSeconds(3 - 81 * 60));
    panel->ProcessFreecashStripButton();
    // Below an hour the text changes from hours and minutes to minutes and seconds.
    EXPECT_EQ(Label(panel->CollectYourPaymentDisabledStripButton), "Next payment in 00m03s");
    RealSeconds(2);
    EXPECT_EQ(Label(panel->CollectYourPaymentDisabledStripButton), "Next payment in 00m01s");
    // Four seconds have now passed out of three. The swap has to come from the running countdown,
    // since the panel is not asked to process the strips again.
    RealSeconds(2);
    EXPECT_FALSE(panel->CollectYourPaymentDisabledStripButton->gameObject().activeSelf());
    EXPECT_TRUE(panel->CollectYourPaymentStripButton->gameObject().activeSelf());
    EXPECT_TRUE(panel->CollectYourPaymentStripButton->interactable);
    // Gives a countdown that failed to stop time to go negative. The wording has no hyphen of its
    // own, so finding one would mean a negative number.
    RealSeconds(2);
    EXPECT_EQ(Label(panel->CollectYourPaymentDisabledStripButton).find('-'), std::string::npos)
        << "never counted below zero";
}

TEST_F(FreeCashStripTest, BeforeTheOnboardingNoCashIsCollectable) {
    Preferences::SetBool(Preferences::Keys::IsOnBoardingFinished, false);
    // 200 minutes is far beyond the 81-minute cooldown, so only the unfinished onboarding can keep
    // the collectable strip off.
    Preferences::SetDate(Preferences::Keys::LAST_CASH_DATE, Now().AddMinutes(-200));
    panel->ProcessFreecashStripButton();
    EXPECT_FALSE(panel->CollectYourPaymentStripButton->gameObject().activeSelf());
    EXPECT_FALSE(panel->CollectYourPaymentDisabledStripButton->gameObject().activeSelf());
}

}  // namespace

// The popups: placement under the main panel, showing and closing in real time, what they
// block, and the two fuel popups' buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/services/LocalVideoAds.h"
#include "engine/services/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "frame/GrowAndShrinkUIElement.h"
#include "progression/BuyFuelPopup.h"
#include "progression/BuySurvivalModePopup.h"
#include "progression/FreeFuelRefillPopup.h"
#include "progression/Fuel.h"
#include "progression/PopupFixture.h"
#include "progression/RatingLinks.h"
#include "progression/RewardTierUnlockedPopup.h"
#include "progression/StarsRatingPopup.h"
#include "progression/SurvivalModeUnlockedPopup.h"
#include "progression/UnlockPowerupPopup.h"
#include "screen/DrivingSceneCanvasController.h"

namespace {

using namespace Zandrix;

// Each test starts in the "main" scene, where the fixture has built a panel with two children,
// "HUD" and "Pause Panel". Tests that need another scene, or a fresh one, call Load again. Waiting
// is counted in frames: Seconds rounds to the nearest one, so 0.1 s is 6 frames and 0.25 s is 15.
class PopupRulesTest : public progressiontest::PopupTest {
protected:
    PopupRulesTest() { Load("main"); }
    // Growth is read from the popup's MainPanel, not from its root object; 1.0 is full size.
    float Scale(const Popup& popup) { return popup.MainPanel->transform().localScale().x; }
    // Real seconds in frames of 1/60 s.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
};

TEST_F(PopupRulesTest, FactoriesPlaceEachKindAmongThePanelsLastChildren) {
    // The number asks for that many siblings after the popup: with 1, it lands between the two
    // widgets, at index 1 of 3.
    auto* fuel = Popup::CreateNotEnoughFuelPopup(1, {});
    ASSERT_NE(fuel, nullptr);
    EXPECT_EQ(PanelOrder(),
              (std::vector<std::string>{"HUD", "Buy Fuel Popup Template(Clone)", "Pause Panel"}));
    auto* rating = Popup::CreateStarRatingPopup();
    ASSERT_NE(rating, nullptr);
    EXPECT_EQ(PanelOrder().back(), "Star Rating Popup Template(Clone)") << "drawn over all";
    // This kind keeps two siblings after it. The panel holds four children by now, so it goes in
    // at index 2 and ends up behind both the pause panel and the rating popup.
    auto* unlocked = Popup::CreateUnlockSurvivalModePopup();
    ASSERT_NE(unlocked, nullptr);
    EXPECT_EQ(PanelOrder(),
              (std::vector<std::string>{"HUD", "Buy Fuel Popup Template(Clone)",
                                        "Unlock Survival Mode Popup Template(Clone)", "Pause Panel",
                                        "Star Rating Popup Template(Clone)"}));
    // With too few siblings the popup goes first.
    Load("start");
    // Five siblings after it cannot be met with only two present, so the position stops at the
    // first place instead of going below zero.
    Popup::CreateNotEnoughFuelPopup(5, {});
    EXPECT_EQ(PanelOrder().front(), "Buy Fuel Popup Template(Clone)");

    // Only the two powerup factories let the back key close their popup.
    auto powerup = std::make_shared<ShieldDeflectorPowerup>();
    powerup->Name = "Shield";
    auto* unlock = Popup::CreatePayToUnlockPowerupPopup(powerup);
    ASSERT_NE(unlock, nullptr);
    // HasCloseButton is what the back key consults, so this flag separates popups that the key may
    // close from those that merely swallow it.
    EXPECT_TRUE(unlock->HasCloseButton);
    EXPECT_EQ(unlock->TitlePopup->text, "Shield");
    EXPECT_FALSE(Popup::CreateWonFreeFuelRefillPopup()->HasCloseButton);
}

// AnyInScene and HandleBackKey look at popup objects that exist and are active, not at whether
// Show was called. Creating a popup is therefore enough to block input, and deactivating or
// destroying its object is what releases it.
TEST_F(PopupRulesTest, AnUnshownPopupBlocksTouchAndBackKeyUntilItsObjectGoes) {
    EXPECT_FALSE(Popup::AnyInScene());
    EXPECT_FALSE(Popup::HandleBackKey()) << "no popup: the key is free";
    auto* popup = Popup::CreateUnlockSurvivalModePopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->IsActive());
    EXPECT_TRUE(Popup::AnyInScene()) << "never shown, still blocking the car's touch";
    // True means only that the key was consumed by a popup; it does not say that a popup began to
    // close.
    EXPECT_TRUE(Popup::HandleBackKey()) << "the key is taken";
    // Thirty frames are 0.5 s, twice the shrink time, so a close wrongly started by the key would
    // have finished by now.
    Frames(30);
    EXPECT_TRUE(Popup::AnyInScene()) << "its template lets no back key close it";

    // An inactive popup object no longer counts.
    popup->gameObject().SetActive(false);
    EXPECT_FALSE(Popup::AnyInScene());
    EXPECT_FALSE(Popup::HandleBackKey());
    popup->gameObject().SetActive(true);

    // Closed before it was shown, it goes at once: nothing can shrink it.
    const zx::Ref<zx::GameObject> object = &popup->gameObject();
    popup->Close();
    // The Ref turns false once its object is destroyed. It has to be taken before Close, because
    // the raw popup pointer must not be used afterwards.
    EXPECT_FALSE(object);
    EXPECT_FALSE(Popup::AnyInScene());
}

// Runs the whole life of a popup twice, without and with a driving screen in the scene, since the
// routines run on a different object in each case. Timing must come out the same both ways.
TEST_F(PopupRulesTest, APausedGameStillGrowsAndShrinksPopupsInRealTime) {
    for (bool withScreen : {false, true}) {
        SCOPED_TRACE(withScreen ? "routines on the driving screen" : "routines on the grower");
        Load("main");
        if (withScreen)
            engine->CreateObject("Driving Screen").AddComponent<DrivingSceneCanvasController>();
        // At this scale 0.3 s of frames adds only 0.0000003 s of game time, so an animation driven
        // by scaled time would visibly stand still.
        zx::Time::SetTimeScale(0.000001f);
        auto* popup = Popup::CreateNotEnoughFuelPopup(2, {});
        ASSERT_NE(popup, nullptr);
        popup->Show();
        EXPECT_TRUE(popup->IsActive());
        EXPECT_TRUE(popup->Grower->IsRealtime);
        // Six of the 15 frames that growing takes: the scale must be strictly between its ends.
        // The next wait brings the total to 18 frames, past the end.
        Seconds(0.1f);
        EXPECT_GT(Scale(*popup), 0.1f);
        EXPECT_LT(Scale(*popup), 1.0f);
        Seconds(0.2f);
        EXPECT_FLOAT_EQ(Scale(*popup), 1.0f) << "grown in 0.25 s of real time";

        // A button and the back key within 0.25 s: one shrink, one destruction.
        popup->HasCloseButton = true;
        const zx::Ref<zx::GameObject> object = &popup->gameObject();
        popup->Close();
        Seconds(0.1f);
        // The second request comes 0.1 s into the shrink and must not restart it. Counted from the
        // first, the shrink ends at 0.25 s, between the checks at 0.2 s and 0.3 s; restarted, it
        // would last until 0.35 s and fail the later check.
        EXPECT_TRUE(Popup::HandleBackKey());
        EXPECT_LT(Scale(*popup), 1.0f);
        Seconds(0.1f);
        EXPECT_TRUE(object) << "still shrinking";
        Seconds(0.1f);
        EXPECT_FALSE(object);
        // Gives a duplicate destruction time to show up as an error in the log after the object
        // has gone.
        Seconds(0.5f);
        EXPECT_EQ(log.Count(zx::LogLevel::Error), 0);
        zx::Time::SetTimeScale(1.0f);
    }
}

TEST_F(PopupRulesTest, TheFreeRefillsButtonStartsTheWaitingRunOnce) {
    auto* popup = Popup::CreateWonFreeFuelRefillPopup();
    int runs = 0;
    // Counts the close callbacks, which stand for the run that waits behind this popup.
    popup->OnClose += [&] { ++runs; };
    popup->Show();
    Frames(1);
    EXPECT_EQ(Popup::HandleBackKey(), true);
    EXPECT_FALSE(popup->IsClosing()) << "the back key leaves it alone";
    popup->CloseButton->onClick.Invoke();
    // The second click arrives while the popup is already closing. It must neither run the
    // callback again nor play the refill sound a second time.
    popup->CloseButton->onClick.Invoke();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(rec->CountOf("Fuel_Refill"), 1);
}

// Going home needs the "main" scene without the pause panel showing; a missing driving screen
// counts as not paused, as the second case shows. Elsewhere the same button only closes the popup.
// The title depends on the canisters alone: "No Fuel!" with none full, "Need Fuel?" with at least
// one.
TEST_F(PopupRulesTest, TheFuelPopupsWaitButtonGoesHomeOnlyFromTheDrivingScreensPregame) {
    struct Case {
        const char* scene;
        bool screen;
        bool paused;
        int full;
        const char* title;
        bool home;
    };
    for (Case c : {Case{"main", true, false, 0, "No Fuel!", true},
                   Case{"main", false, false, 0, "No Fuel!", true},
                   Case{"main", true, true, 2, "Need Fuel?", false},
                   Case{"start", false, false, 1, "Need Fuel?", false}}) {
        SCOPED_TRACE(std::string(c.scene) + (c.paused ? " paused" : ""));
        Load(c.scene);
        Frames(1);
        // Minutes are relative to the clock, so a negative one is a date already passed, meaning a
        // full canister: {-1, 20, 30} gives one full and two pending.
        StoreDates(c.full == 0   ? std::vector<double>{10, 20, 30}
                   : c.full == 1 ? std::vector<double>{-1, 20, 30}
                                 : std::vector<double>{-2, -1, 30});
        if (c.screen)
            engine->CreateObject("Driving Screen")
                .AddComponent<DrivingSceneCanvasController>()
                .PauseGamePanelShown = c.paused;
        // A slowed game makes the two outcomes distinguishable: going home puts the scale back to
        // 1, while a plain close leaves 0.1 in place.
        zx::Time::SetTimeScale(0.1f);
        int runs = 0;
        // The order passed is 0, yet in "main" the popup still keeps one sibling after it; only
        // the other scene uses the order as given and puts it last.
        auto* popup = Popup::CreateNotEnoughFuelPopup(0, [&] { ++runs; });
        ASSERT_NE(popup, nullptr);
        popup->Show();
        Frames(1);
        EXPECT_EQ(popup->TitlePopup->text, c.title);
        const std::vector<std::string> order = PanelOrder();
        if (std::string(c.scene) == "main")
            EXPECT_EQ(order[order.size() - 2], "Buy Fuel Popup Template(Clone)")
                << "one sibling after it";
        else
            EXPECT_EQ(order.back(), "Buy Fuel Popup Template(Clone)") << "placed by its order";
        const std::string caption =
            popup->WaitButton->gameObject().GetComponentInChildren<zx::Text>()->text;
        EXPECT_EQ(caption == "Home", c.home) << caption;
        const zx::Ref<zx::GameObject> object = &popup->gameObject();
        popup->WaitButton->onClick.Invoke();
        // Twenty frames, a third of a second, cover both the 0.25 s shrink and a scene change.
        Frames(20);
        EXPECT_EQ(ActiveScene(), c.home ? "start" : c.scene);
        EXPECT_EQ(zx::Time::timeScale(), c.home ? 1.0f : 0.1f);
        EXPECT_FALSE(object);
        // The callback given to the factory is reserved for closes that let the player go on, so
        // this button must leave it uncalled in all four cases.
        EXPECT_EQ(runs, 0) << "waiting is no successful close";
        zx::Time::SetTimeScale(1.0f);
    }
}

// The video button offers a canister while a video is ready and the tank is not full; only a
// rewarded video fills one and counts, and the sound comes back whatever the video did.
TEST_F(PopupRulesTest, TheFuelVideoFillsACanisterOnlyWhenItRewards) {
    using Step = zx::VideoAdStep;
    struct Case {
        const char* name;
        std::vector<Step> script;
        bool paused;
        bool rewarded;
    };
    const std::vector<Case> cases = {
        {"cancel", {{Step::Kind::Closed, 0.5}}, false, false},
        {"failure", {{Step::Kind::ShowFailed, 0.5}}, false, false},
        {"success", {{Step::Kind::Rewarded, 0.5}, {Step::Kind::Closed, 0.6}}, false, true},
        {"success from the pause panel",
         {{Step::Kind::Rewarded, 0.5}, {Step::Kind::Closed, 0.6}},
         true,
         true},
    };
    // Runs across the cases because the stored ad count and the analytics events are not cleared
    // between them; it ends at 2.
    int watched = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load("main");
        Frames(1);
        auto& screen =
            engine->CreateObject("Driving Screen").AddComponent<DrivingSceneCanvasController>();
        screen.PauseGamePanelShown = c.paused;
        // Watches whether the scene is rebuilt: a reload destroys the screen object and turns this
        // Ref false.
        const zx::Ref<zx::GameObject> screenObject = &screen.gameObject();
        // One full canister of three leaves room for another, without which the button would not
        // be interactable.
        StoreDates({-1, 20, 30});
        auto* popup = Popup::CreateNotEnoughFuelPopup(1, {});
        popup->Show();
        Frames(1);
        ASSERT_TRUE(popup->WatchAnAddForACannisterButton->interactable);
        // The script has to be in place before the click, because it applies to the next video
        // shown.
        services().localVideoAds()->ScriptNextShow(c.script);
        const zx::Ref<zx::GameObject> object = &popup->gameObject();
        popup->WatchAnAddForACannisterButton->onClick.Invoke();
        EXPECT_TRUE(popup->IsClosing());
        EXPECT_TRUE(engine->GetSystem<zx::AudioSystem>().paused());
        // Long enough for the scripted steps and the popup's shrink to finish before the results
        // are read.
        Seconds(4.0f);
        EXPECT_FALSE(object);
        EXPECT_FALSE(engine->GetSystem<zx::AudioSystem>().paused()) << "the sound is back";
        // The bool adds 1 or 0, so only rewarded cases raise the expected totals for the
        // preference and the analytics events.
        watched += c.rewarded;
        EXPECT_EQ(Fuel::Cannisters(), c.rewarded ? 2 : 1);
        EXPECT_EQ(Preferences::GetAdsWatched(), watched);
        EXPECT_EQ(std::count_if(analytics().events.begin(), analytics().events.end(),
                                [](const zx::AnalyticsEvent& e) {
                                    return e.name == BuyFuelPopup::kWatchedAdForFuel;
                                }),
                  watched);
        if (c.rewarded) {
            EXPECT_TRUE(analytics().Has(zx::AnalyticsKind::Design,
                                        "AdsWatched_" + std::to_string(watched) + "Ads"));
        }
        // The Ref is false exactly when the scene was reloaded, which must happen in the paused
        // case and in no other.
        EXPECT_EQ(!screenObject, c.paused) << "from the pause panel the run starts over";
        EXPECT_EQ(log.Contains(zx::LogLevel::Warning, BuyFuelPopup::kNoCounterWarning), c.rewarded);
        // Without clearing, the warning from the third case would still be found in the fourth and
        // hide its absence there.
        log.Clear();
    }

    // A full tank, or no video ready: no offer.
    for (bool full : {true, false}) {
        Load("start");
        StoreDates(full ? std::vector<double>{-3, -2, -1} : std::vector<double>{-1, 20, 30});
        services().localVideoAds()->rewardedAvailable = full;
        auto* popup = Popup::CreateNotEnoughFuelPopup(1, {});
        Frames(1);
        EXPECT_FALSE(popup->WatchAnAddForACannisterButton->interactable);
    }
}

TEST_F(PopupRulesTest, TheSurvivalPopupsContinueRunsTheRestOnceAndFreesTouchAndBackKey) {
    auto* popup = Popup::CreateUnlockSurvivalModePopup();
    int rest = 0;
    popup->OnClose += [&] { ++rest; };
    popup->Show();
    Frames(20);
    ASSERT_TRUE(Popup::AnyInScene());
    const zx::Ref<zx::GameObject> object = &popup->gameObject();
    popup->ContinuePlayingInStoryModeButton->onClick.Invoke();
    EXPECT_EQ(rest, 1);
    // This button deactivates the object instead of shrinking and destroying it, so the Ref stays
    // valid while the popup stops counting as present.
    EXPECT_TRUE(object) << "hidden, not destroyed";
    EXPECT_FALSE(object->activeSelf()) << "at once";
    EXPECT_FALSE(Popup::AnyInScene()) << "the car takes the touch again";
    EXPECT_FALSE(Popup::HandleBackKey()) << "the back key is free again";

    // Choosing the mode goes home at normal speed.
    auto* second = Popup::CreateUnlockSurvivalModePopup();
    second->Show();
    Frames(1);
    // Slowed on purpose, so that the scale of 1 checked below must have been restored by the
    // button.
    zx::Time::SetTimeScale(0.1f);
    second->ChoseModeButton->onClick.Invoke();
    Frames(1);
    EXPECT_EQ(ActiveScene(), "start");
    EXPECT_EQ(zx::Time::timeScale(), 1.0f);
}

// The threshold is a float, but whole values are written without decimals: 12.0 gives "12", while
// 10.5 keeps its fraction.
TEST_F(PopupRulesTest, TheLockedArcadePopupNamesTheThresholdJob) {
    for (auto [threshold, text] : {std::pair{12.0f, "Finish job 12 to unlock"},
                                   std::pair{10.5f, "Finish job 10.5 to unlock"}}) {
        settings().Tweaks.UnlockSurvivalModeThreshold = threshold;
        auto* popup = Popup::CreateBuySurvivalModePopup();
        Frames(1);
        EXPECT_EQ(popup->FinishJobToUnlockText->text, text);
    }
}

TEST_F(PopupRulesTest, TheRewardTierPopupMakesTheNextDrawFreeAndOpensIt) {
    // The fixture does not register this scene, so an empty one is added for the button to load.
    engine->RegisterScene("winacar", 6, [] {});
    auto& screen =
        engine->CreateObject("Driving Screen").AddComponent<DrivingSceneCanvasController>();
    zx::GameObject& cover = engine->CreateObject("Transition To Win A Car");
    // The cover starts hidden, so finding it active after the click proves that the button
    // switched it on. That check comes before the next frame, in which the scene changes.
    cover.SetActive(false);
    screen.TransitionToWinACar = &cover;
    auto* popup = Popup::CreateRewardTierUnlockedPopup();
    popup->Show();
    Frames(1);
    popup->WinFreeCarButton->onClick.Invoke();
    EXPECT_TRUE(cover.activeSelf()) << "covered while the draw comes";
    Frames(1);
    EXPECT_TRUE(Preferences::HasPendingFreeVehicleOffer());
    EXPECT_EQ(ActiveScene(), "winacar");
}

// A pick fills that many stars, locks the stars and shows its panel; the panel's link opens
// on the opener and closes the popup.
TEST_F(PopupRulesTest, StarsPickAPanelWhoseLinkOpensAndCloses) {
    struct Case {
        int star;
        zx::PlatformIdentity platform;
        std::vector<std::string> opened;
    };
    // The body is percent-encoded, with %0A as a line break at its end. The literal is split
    // inside an escape: "I%" and "20think" join to "I%20think".
    const std::string mail =
        "mailto:feedback@zandrix.example?subject=Feedback%20for%20Zandrix&body=Here%27s%20what%20I%"
        "20think%20about%20your%20game%3A%0A";
    // One and three stars lead to the feedback mail on either platform tried. Five stars lead to
    // the platform's store page, and on desktop to nothing, although the popup still closes and
    // the click is still stored.
    for (const Case& c :
         {Case{3, zx::PlatformIdentity::Android, {mail}},
          Case{1, zx::PlatformIdentity::Desktop, {mail}},
          Case{5, zx::PlatformIdentity::Android, {"market://details?id=com.zandrix.game"}},
          Case{5,
               zx::PlatformIdentity::IOS,
               {"itms-apps://itunes.apple.com/app/id1500000001?action=write-review"}},
          Case{5, zx::PlatformIdentity::Desktop, {}}}) {
        SCOPED_TRACE(std::to_string(c.star) + " stars");
        Configure("", c.platform, [](zx::ServicesConfig& config) {
            config.allowedUrls = RatingLinks::AllowedUrls();
        });
        services().clock().Set(T);
        Load("main");
        auto* popup = Popup::CreateStarRatingPopup();
        ASSERT_NE(popup, nullptr);
        popup->Show();
        Frames(20);
        ASSERT_EQ(popup->Stars.size(), 5u);
        // Stars count from 1 and the list from 0. A pick of 3 must light indexes 0 to 2, giving
        // {true, true, true, false, false}.
        popup->Stars[c.star - 1]->onClick.Invoke();
        std::vector<bool> filled, tappable;
        for (int i = 0; i < 5; ++i) {
            filled.push_back(popup->FilledInStars[i]->enabled());
            tappable.push_back(popup->Stars[i]->interactable);
        }
        std::vector<bool> expected(5, false);
        std::fill(expected.begin(), expected.begin() + c.star, true);
        EXPECT_EQ(filled, expected);
        EXPECT_EQ(tappable, std::vector<bool>(5, false)) << "no second pick";
        const bool good = c.star == 5;
        EXPECT_EQ(popup->GoodRatePanel->activeSelf(), good);
        EXPECT_EQ(popup->BadRatePanel->activeSelf(), !good);
        (good ? popup->RateUsButton : popup->GiveUsFeedbackButton)->onClick.Invoke();
        auto& opener = dynamic_cast<zx::LocalUrlOpener&>(services().urls());
        EXPECT_EQ(opener.opened(), c.opened) << "on the allowed list";
        EXPECT_TRUE(popup->IsClosing());
        EXPECT_EQ(Preferences::GetBool(Preferences::Keys::HasClickedRateUsButton), good);
        // Cleared so that each five-star case has to store the flag itself instead of finding the
        // one left by the case before.
        Preferences::SetBool(Preferences::Keys::HasClickedRateUsButton, false);
    }
}

}  // namespace

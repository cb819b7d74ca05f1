// The home screen's fuel, as a player meets it: the counter's count and countdown, its popup
// and the video for a canister, checked in the store, the analytics and the texts shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/services/LocalVideoAds.h"
#include "engine/services/MemoryAnalytics.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/Preferences.h"
#include "progression/BuyFuelPopup.h"
#include "progression/CanisterCounter.h"
#include "scenes/GameSetup.h"
#include "scenes/LaunchOptions.h"
#include "support/EngineTest.h"
#include "support/InMemoryServices.h"

namespace {

using namespace Zandrix;
using Keys = Preferences::Keys;
using Step = zx::VideoAdStep;

// Runs the home screen's canister counter, its popup and the video button against in-memory
// services and a scripted video. The constructor stores a returning player's state around the
// fixed time T, and the test then plays three video endings in turn, checking the texts, the
// stored dates, the ad count and the analytics after each. The store carries over from one ending
// to the next, while the clock goes back to T and the scene is loaded again.
class HomeFuelTest : public zxtest::EngineTest {
protected:
    const zx::DateTime T = *zx::DateTime::FromParts(2026, 6, 1, 10, 0);

    HomeFuelTest() {
        zxtest::UseInMemoryServices(*engine);
        engine->GetSystem<zx::AudioSystem>().UseRecordingBackend();
        LaunchOptions options;
        options.headless = true;
        RegisterGame(*engine, options);
        services().clock().Set(T);
        // A returning player: three full canisters, two coming back.
        Preferences::SetBool(Keys::IsTutorialFinished, true);
        Preferences::SetJobID(15);
        Preferences::SetInt(Keys::Coins, 2500);
        Preferences::SetAdsWatched(2);
        // Dates not later than T count as full canisters: those at -90, -60 and -30 minutes give
        // "03", and the nearest later one, at +10, gives the countdown "10m00s".
        Preferences::SetCannisterRenewalDates(
            Keys::CannisterRenewalDates, {T.AddMinutes(-90), T.AddMinutes(-60), T.AddMinutes(-30),
                                          T.AddMinutes(10), T.AddMinutes(40)});
    }
    zx::Services& services() { return engine->GetSystem<zx::Services>(); }
    bool Sent(std::string_view name) {
        // The reference cast throws if the analytics service is not the in-memory one, so this
        // relies on the constructor's UseInMemoryServices.
        return dynamic_cast<zx::MemoryAnalytics&>(services().analytics())
            .Has(zx::AnalyticsKind::Design, name);
    }
    std::vector<zx::DateTime> Pending() {
        std::vector<zx::DateTime> pending;
        // Compared with the fixed T, not the running clock, so frames played in between cannot
        // change which dates count; a date equal to T is not pending.
        for (zx::DateTime d : Preferences::GetCannisterRenewalDates())
            if (T < d)
                pending.push_back(d);
        return pending;
    }
    CanisterCounter* Counter() { return engine->FindFirstOfType<CanisterCounter>(); }
};

TEST_F(HomeFuelTest, TheCounterCountsDownAndItsVideoFillsACanisterOnlyWhenItRewards) {
    struct Case {
        const char* name;
        std::vector<Step> script;
        bool rewarded;
    };
    // The rewarded case must stay last: it leaves four canisters and three watched ads in the
    // store, and the other two expect 3 and 2.
    const std::vector<Case> cases = {
        {"cancel", {{Step::Kind::Closed, 0.5}}, false},
        {"failure", {{Step::Kind::ShowFailed, 0.5}}, false},
        {"success", {{Step::Kind::Rewarded, 0.5}, {Step::Kind::Closed, 0.6}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services().clock().Set(T);
        engine->LoadScene("start");
        Frames(3);
        CanisterCounter* counter = Counter();
        ASSERT_NE(counter, nullptr) << "the home carries the canister counter";
        EXPECT_EQ(counter->NumberOfCanisters->text, "03");
        EXPECT_EQ(counter->TimeLeftText->text, "10m00s");
        Frames(60);
        EXPECT_EQ(counter->TimeLeftText->text, "09m59s") << "it ticks";

        counter->CanisterButton->onClick.Invoke();
        Frames(1);
        auto* popup = engine->FindFirstOfType<BuyFuelPopup>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->TitlePopup->text, "Need Fuel?");
        ASSERT_TRUE(popup->WatchAnAddForACannisterButton->interactable);
        // Set before the click, since the script applies to the next show.
        services().localVideoAds()->ScriptNextShow(c.script);
        const std::vector<zx::DateTime> before = Pending();
        popup->WatchAnAddForACannisterButton->onClick.Invoke();
        Frames(240);
        EXPECT_EQ(Counter()->NumberOfCanisters->text, c.rewarded ? "04" : "03");
        EXPECT_EQ(Sent("WatchedAd:ForFuel"), c.rewarded);
        EXPECT_EQ(Sent("AdsWatched_3Ads"), c.rewarded);
        EXPECT_EQ(Preferences::GetAdsWatched(), c.rewarded ? 3 : 2);
        if (c.rewarded) {
            // Of the pending +10 and +40 the reward takes the later, so the countdown's own date
            // stays and the count goes from 3 to 4.
            EXPECT_EQ(Pending(), std::vector<zx::DateTime>{T.AddMinutes(10)})
                << "the last pending date is gone";
        } else {
            EXPECT_EQ(Pending(), before) << "no date changed";
        }
        // Checked after every ending, the failed show included.
        EXPECT_FALSE(engine->GetSystem<zx::AudioSystem>().paused());
    }
}

}  // namespace

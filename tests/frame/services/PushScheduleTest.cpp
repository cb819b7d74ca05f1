// The local-notification schedule on a set clock: what the home scene's start and a spent
// canister leave in the notification stand-in.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/services/NotificationsService.h"
#include "engine/ui/Button.h"
#include "frame/GameManager.h"
#include "frame/Preferences.h"
#include "frame/PushBehaviour.h"
#include "progression/Fuel.h"
#include "progression/HomeSceneCanvasController.h"
#include "tests/frame/prefs/PrefsFixture.h"

namespace {

using namespace Zandrix;

constexpr const char* kCash = "Your cash payment is here!";
constexpr const char* kReminder = "Your payment is waiting. Come and get it";
// This is the title of the tank-full notice, whose text differs. The two strings above serve as
// both title and text.
constexpr const char* kFull = "Zandrix";

// Sets the clock, the cash date and the tank, lets the home scene or a direct call reschedule, and
// compares the notices left in the service.
class PushScheduleTest : public zxtest::PrefsTest {
protected:
    // Members are initialised before the constructor body runs, so T is ready when the body sets
    // the clock.
    const zx::DateTime T = *zx::DateTime::FromParts(2026, 6, 1, 10, 0);

    PushScheduleTest() {
        // Both scenes hold the home's controller with its collect button and the component.
        for (const char* name : {"start", "main"})
            engine->RegisterScene(name, 0, [this] {
                zx::GameObject& button = engine->CreateObject("CollectYourPaymentButton");
                // Each scene load points this at the new button, so ButtonShown reads the scene
                // loaded last.
                button_ = &button;
                auto& home = engine->CreateObject("Home").AddComponent<HomeSceneCanvasController>();
                home.CollectYourPaymentButton = &button.AddComponent<zx::Button>();
                auto& push = engine->CreateObject("Push").AddComponent<PushBehaviour>();
                push.HomeSceneCanvasController = &home;
            });
        Settings().Tweaks.MaxFuelCanisters = 5;
        Settings().CannisterRenewalCooldown = 30;
        services().clock().Set(T);
    }

    // The method hides the type of the same name inside this class, which is why the return type
    // is qualified.
    Zandrix::Settings& Settings() { return GameManager::Instance().Settings; }
    const std::vector<zx::LocalNotification>& Notices() {
        return services().notifications().Scheduled();
    }
    // (title, delay) of every scheduled notice, in order.
    std::vector<std::pair<std::string, int>> Schedule() {
        std::vector<std::pair<std::string, int>> out;
        for (const auto& n : Notices())
            out.emplace_back(n.title, n.delaySeconds);
        return out;
    }
    // The free cash due minutes after T: the fourth gift's cooldown is 27 minutes.
    void CashDueIn(double minutes) {
        // For 10 minutes the last collection is put at T minus 17, and the 27-minute cooldown then
        // ends at T plus 10. Zero puts the end exactly at T.
        Preferences::SetInt(Preferences::Keys::NumberOfCollectedCashGifts, 4);
        Preferences::SetString(Preferences::Keys::LAST_CASH_DATE,
                               zx::ToIsoText(T.AddMinutes(minutes - 27)));
    }
    // full canisters of the maximum, the pending ones 30 minutes apart from T (or all due at
    // T itself, which is not yet full).
    void Tank(int full, bool pendingDueNow = false) {
        // With two full of five, the first two dates are MinValue and the others T plus 30, 60 and
        // 90 minutes. The tank is full at the last of them, 5400 seconds after T.
        std::vector<zx::DateTime> dates;
        const int max = Settings().Tweaks.MaxFuelCanisters;
        for (int i = 0; i < max; ++i)
            dates.push_back(i < full        ? zx::DateTime::MinValue()
                            : pendingDueNow ? T
                                            : T.AddMinutes(30 * (i - full + 1)));
        Preferences::SetCannisterRenewalDates(Preferences::Keys::CannisterRenewalDates, dates);
    }
    bool ButtonShown() { return button_->activeSelf(); }
    // A marker notice: its absence shows that the schedule was replaced, its survival that nothing
    // was touched.
    void PutOld() { services().notifications().Schedule(99, "old", "", 5); }

    zx::Ref<zx::GameObject> button_;
};

TEST_F(PushScheduleTest, TheHomeStartReplacesTheScheduleWhileTheFreeCashIsNotDue) {
    struct Case {
        const char* name;
        double stepEachReading;  // seconds the clock moves at each reading
        std::vector<std::pair<std::string, int>> expected;
    };
    // The cash notice follows CashDueIn(10), 600 seconds. The reminders stand at 12 hours and at
    // 1, 2, 4, 7 and 30 days. With a moving clock some milliseconds have passed at each reading,
    // so 599.99 seconds is cut to 599 and each delay is one lower.
    const std::vector<Case> cases = {
        {"a still clock",
         0,
         {{kCash, 600},
          {kReminder, 43200},
          {kReminder, 86400},
          {kReminder, 172800},
          {kReminder, 345600},
          {kReminder, 604800},
          {kReminder, 2592000},
          {kFull, 3 * 30 * 60}}},
        {"a moving clock: each delay from a fresh reading",
         0.001,
         {{kCash, 599},
          {kReminder, 43199},
          {kReminder, 86399},
          {kReminder, 172799},
          {kReminder, 345599},
          {kReminder, 604799},
          {kReminder, 2591999},
          {kFull, 3 * 30 * 60 - 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Configure("");
        services().clock().Set(T);
        CashDueIn(10);
        // The tank-full notice is scheduled only when the free refill has been collected, so
        // without this flag the eighth entry would be missing.
        Preferences::SetHasCollectFreeRefill(true);
        Tank(2);
        PutOld();
        // Switched on after the preparation, so that readings made during the setup cannot move
        // the start away from T.
        services().clock().StepEachReading(c.stepEachReading);
        engine->LoadScene("start");
        Frames(1);
        // Comparing the whole list also checks the order and that the marker is gone.
        EXPECT_EQ(Schedule(), c.expected);
        EXPECT_FALSE(ButtonShown());
        EXPECT_EQ(Notices()[0].text, kCash);
        EXPECT_EQ(Notices()[1].text, kReminder);
        EXPECT_EQ(Notices()[7].text, "Your gas is fully refilled. Let's get back to business!");
    }
}

// Cash due exactly at T already counts as due. In the scene named main the cash is still 10
// minutes away, so there it is the scene that prevents the change.
TEST_F(PushScheduleTest, WithTheFreeCashDueOrInAnotherSceneNothingChanges) {
    struct Case {
        const char* name;
        const char* scene;
        double cashDueIn;  // minutes
        bool buttonShown;
    };
    for (Case c :
         {Case{"free cash due", "start", 0, true}, Case{"free cash overdue", "start", -60, true},
          Case{"another scene", "main", 10, true}}) {
        SCOPED_TRACE(c.name);
        Configure("");
        services().clock().Set(T);
        CashDueIn(c.cashDueIn);
        PutOld();
        engine->LoadScene(c.scene);
        Frames(1);
        EXPECT_EQ(Schedule(), (std::vector<std::pair<std::string, int>>{{"old", 5}}));
        EXPECT_EQ(ButtonShown(), c.buttonShown);
    }
}

// The expected delay is the number of pending canisters times 30 minutes: six of eight leaves two,
// so 3600 seconds. A refill due at this very instant would give a delay of zero, and no notice is
// scheduled for it.
TEST_F(PushScheduleTest, TheTankFullNoticeIsBoundByTheTanksOwnSize) {
    struct Case {
        const char* name;
        int max;  // MaxFuelCanisters
        int full;
        bool refillCollected;
        int delay;  // -1: none scheduled
        bool pendingDueNow = false;
    };
    for (Case c :
         {Case{"3 of 5 full", 5, 3, true, 2 * 30 * 60}, Case{"5 of 5 full", 5, 5, true, -1},
          Case{"refill not collected", 5, 3, false, -1}, Case{"a full tank of 3", 3, 3, true, -1},
          Case{"6 of 8 full", 8, 6, true, 2 * 30 * 60},
          Case{"none of 8 full", 8, 0, true, 8 * 30 * 60},
          Case{"the last refill due this instant", 5, 3, true, -1, true}}) {
        SCOPED_TRACE(c.name);
        Configure("");
        services().clock().Set(T);
        // The size comes before Tank, which reads it to decide how many dates to store.
        Settings().Tweaks.MaxFuelCanisters = c.max;
        Tank(c.full, c.pendingDueNow);
        Preferences::SetHasCollectFreeRefill(c.refillCollected);
        PushBehaviour::RescheduleNotifications();
        // Collecting the delays in a list, not a single value, makes a second tank-full notice
        // fail the comparison.
        std::vector<int> full;
        for (const auto& n : Notices()) {
            if (n.title == kFull)
                full.push_back(n.delaySeconds);
            EXPECT_GE(n.delaySeconds, 0) << n.title;
        }
        EXPECT_EQ(full, c.delay < 0 ? std::vector<int>{} : std::vector<int>{c.delay});
        // The seven are the cash notice and six reminders, which do not depend on the tank.
        EXPECT_EQ(Notices().size(), 7u + full.size());
    }
}

TEST_F(PushScheduleTest, DelaysAreWholeSecondsTowardZeroWithinTheIntRange) {
    struct Case {
        const char* name;
        zx::DateTime at;
        int delay;
    };
    // Rounding is toward zero on both sides, so 2.7 seconds ago gives -2 and not -3. Years 1 and
    // 9999 lie tens of billions of seconds or more from T, far beyond an int, and must be held at
    // its limits instead of wrapping.
    for (Case c :
         {Case{"2.7 s ahead", T.AddSeconds(2.7), 2}, Case{"2.7 s ago", T.AddSeconds(-2.7), -2},
          Case{"now", T, 0}, Case{"year 1", zx::DateTime::MinValue(), INT_MIN},
          Case{"year 9999", zx::DateTime::MaxValue(), INT_MAX}}) {
        SCOPED_TRACE(c.name);
        // The cases share one service, and the count of one below needs an empty list each time.
        services().notifications().CancelAll();
        PushBehaviour::RegisterIdlePushNotification("t", "c", c.at);
        ASSERT_EQ(Notices().size(), 1u);
        EXPECT_EQ(Notices()[0].delaySeconds, c.delay);
    }
}

}  // namespace

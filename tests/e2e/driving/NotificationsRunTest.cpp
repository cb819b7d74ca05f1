// The real driving scene's first touch spends a canister, and with it the local notifications
// are scheduled anew: what the notification stand-in holds afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/driving/DrivingGame.h"
#include "engine/input/InputScript.h"
#include "engine/services/Services.h"
#include "frame/Preferences.h"
#include "progression/Fuel.h"
#include "support/EngineTest.h"

namespace {

using Zandrix::Preferences;

// Seeds the store so that both a cash gift and two canisters are still to come, plants an older
// notice, then starts a run with one tap and compares the whole schedule. Dates are seeded as
// offsets from a single instant, which makes the expected delays plain arithmetic. The canister
// notice is the exception: its delay is worked out from the renewal dates stored after the tap.
TEST(NotificationsRunTest, TheFirstTouchReplacesTheScheduleWithTheEightNotices) {
    zx::LogCapture log;
    zx::Engine engine;
    drivingtest::SetUpDrivingGame(engine);
    zx::Services& services = zx::Services::Current();
    const zx::DateTime now = services.clock().Now();
    services.clock().Set(now);
    // Matches the five renewal dates stored below, one for each canister.
    Zandrix::GameManager::Instance().Settings.Tweaks.MaxFuelCanisters = 5;
    // The free cash 10 minutes ahead: the fourth gift's cooldown is 27 minutes.
    Preferences::SetInt(Preferences::Keys::NumberOfCollectedCashGifts, 4);
    // Collected 17 minutes ago with a cooldown of 27 leaves 10 minutes, the 600 seconds of the
    // first expected notice.
    Preferences::SetString(Preferences::Keys::LAST_CASH_DATE, zx::ToIsoText(now.AddMinutes(-17)));
    // The free refill collected, 3 of 5 full.
    Preferences::SetHasCollectFreeRefill(true);
    // A minimum date stands for a full canister and a future one for a canister still refilling,
    // so three are full and the tap leaves two.
    Preferences::SetCannisterRenewalDates(
        Preferences::Keys::CannisterRenewalDates,
        {zx::DateTime::MinValue(), zx::DateTime::MinValue(), zx::DateTime::MinValue(),
         now.AddMinutes(20), now.AddMinutes(50)});
    // This notice has to be gone afterwards; if it survived, the schedule would have nine entries.
    services.notifications().Schedule(services.notifications().NextId(), "old", "", 60);

    engine.LoadScene(Zandrix::kDrivingSceneName);
    engine.RunFrames(3);
    engine.GetSystem<zx::Input>().Play(
        zx::InputScript().Tap(0, 1, drivingtest::StartAreaMiddle(engine)));
    engine.RunFrames(10);
    ASSERT_EQ(Zandrix::Fuel::Cannisters(), 2) << "the first touch spent one";

    const std::vector<zx::DateTime> dates = Preferences::GetCannisterRenewalDates();
    // The tank is full when its last canister is, so the latest date decides.
    const zx::DateTime full = *std::max_element(dates.begin(), dates.end());
    std::vector<std::pair<std::string, int>> schedule;
    for (const zx::LocalNotification& n : services.notifications().Scheduled())
        schedule.emplace_back(n.title, n.delaySeconds);
    const std::string reminder = "Your payment is waiting. Come and get it";
    const int fullDelay = static_cast<int>(full.SecondsSince(services.clock().Now()));
    // Before the tap the last refill was 50 minutes away. A longer delay proves that the spent
    // canister joined the end of the queue and that the notice was scheduled after the spending.
    EXPECT_GT(fullDelay, 50 * 60);
    // Vector equality checks order, titles and number at once. The reminders come after 12 hours
    // and then 1, 2, 4, 7 and 30 days: 12 × 3600 is 43200, 30 × 86400 is 2592000.
    EXPECT_EQ(schedule,
              (std::vector<std::pair<std::string, int>>{{"Your cash payment is here!", 600},
                                                        {reminder, 43200},
                                                        {reminder, 86400},
                                                        {reminder, 172800},
                                                        {reminder, 345600},
                                                        {reminder, 604800},
                                                        {reminder, 2592000},
                                                        {"Zandrix", fullDelay}}));
}

}  // namespace

// The fuel canisters on a set clock: spends and fills, the fuel check with its popups, the
// spend's guard, the tank-full notice and the counter.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/services/NotificationsService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/FlagsHelper.h"
#include "frame/PushBehaviour.h"
#include "frame/UserInterfaceResources.h"
#include "progression/BuyFuelPopup.h"
#include "progression/CanisterCounter.h"
#include "progression/FloatingTextWidget.h"
#include "progression/FreeFuelRefillPopup.h"
#include "progression/Fuel.h"
#include "progression/PopupFixture.h"

namespace {

using namespace Zandrix;

// Runs the fuel rules against stored renewal dates and a clock that moves only when a test sets
// it. Dates are written and read as minutes from T, so the expected lists can be given as plain
// numbers.
class FuelTest : public progressiontest::PopupTest {
protected:
    FuelTest() { Load("main"); }

    // The stored dates in minutes after T; nothing for a full (earliest) date.
    std::vector<std::optional<double>> Dates() {
        std::vector<std::optional<double>> out;
        // The list comes back in stored order with one entry per canister of the current limit.
        // Whole minutes survive the division exactly (1800 s gives 30), so the tests can compare
        // the doubles for equality.
        for (zx::DateTime d : Preferences::GetCannisterRenewalDates())
            out.push_back(d == zx::DateTime::MinValue() ? std::nullopt
                                                        : std::optional(d.SecondsSince(T) / 60));
        return out;
    }
    // Writes the texts as they are, without going through a date, so that a test can store empty
    // or unreadable entries.
    void StoreTexts(const std::vector<std::string>& texts) {
        Preferences::SetStringList(Preferences::Keys::CannisterRenewalDates, texts);
    }
    CanisterCounter& Counter() {
        zx::GameObject* copy =
            UserInterfaceResources::CanisterCounterPanelTemplatePrefabLoader().Instantiate(
                &Panel().transform());
        return *copy->GetComponent<CanisterCounter>();
    }
    const std::vector<zx::LocalNotification>& Notices() {
        return services().notifications().Scheduled();
    }
};

// Stands for a full canister in the tables below, matching what Dates() returns for the earliest
// date.
constexpr std::nullopt_t Full = std::nullopt;

// Checks each operation three ways: the stored list, the number of full canisters and the next
// renewal. A date that has passed counts as full although it stays in the list as a date.
TEST_F(FuelTest, CanistersComeBackOneAfterAnotherOnTheClock) {
    enum class Op { None, Spend, Fill };
    struct Case {
        const char* name;
        int canisters;                    // MaxFuelCanisters
        std::vector<std::string> stored;  // texts; "+m" is T + m minutes
        double now;                       // minutes after T
        Op op;
        int amount;  // canisters filled
        std::vector<std::optional<double>> after;
        int full;
        std::optional<double> next;  // nothing: no canister pending
    };
    // A spend drops the first date and appends one 30 minutes after the last date or after now,
    // whichever is later: {full, 30, 60} at minute 600 becomes {30, 60, 630}, where two are full
    // and 630 is next. A fill works from the other end, dropping the latest pending date and
    // putting a full one in front: {10, 20, 30} becomes {full, 10, 20}.
    const std::vector<Case> cases = {
        {"a fresh tank spends its first", 3, {}, 0, Op::Spend, 0, {Full, Full, 30}, 2, 30},
        {"a second spend queues after the first",
         3,
         {"", "", "+30"},
         1,
         Op::Spend,
         0,
         {Full, 30, 60},
         1,
         30},
        {"after a long absence the queue starts from now",
         3,
         {"", "+30", "+60"},
         600,
         Op::Spend,
         0,
         {30, 60, 630},
         2,
         630},
        {"a dry spend still queues after the last",
         3,
         {"+10", "+20", "+30"},
         0,
         Op::Spend,
         0,
         {20, 30, 60},
         0,
         20},
        {"a fill drops the latest pending",
         3,
         {"+10", "+20", "+30"},
         0,
         Op::Fill,
         1,
         {Full, 10, 20},
         1,
         10},
        {"filling a full tank changes nothing",
         3,
         {},
         0,
         Op::Fill,
         1,
         {Full, Full, Full},
         3,
         std::nullopt},
        {"filling none leaves the list",
         3,
         {"+10", "+20", "+30"},
         0,
         Op::Fill,
         0,
         {10, 20, 30},
         0,
         10},
        {"the free refill fills every pending one",
         3,
         {"+10", "+20", "+30"},
         0,
         Op::Fill,
         3,
         {Full, Full, Full},
         3,
         std::nullopt},
        {"unreadable and empty dates are full",
         3,
         {"27/06/2026 10:00", "", "+30"},
         0,
         Op::None,
         0,
         {Full, Full, 30},
         2,
         30},
        {"more canisters read the new ones as full",
         5,
         {"+10", "+20", "+30"},
         0,
         Op::None,
         0,
         {10, 20, 30, Full, Full},
         2,
         10},
        {"fewer canisters read the first entries only",
         2,
         {"", "+10", "+20"},
         0,
         Op::None,
         0,
         {Full, 10},
         1,
         10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the list of the case before; a case with nothing stored depends on this to start
        // with a full tank.
        Preferences::DeleteAll();
        settings().Tweaks.MaxFuelCanisters = c.canisters;
        // "+30" becomes the ISO text of T + 30 minutes. Anything else is stored unchanged, such as
        // the date in another format that has to read as full.
        std::vector<std::string> texts;
        for (const std::string& s : c.stored)
            texts.push_back(s.starts_with("+") ? zx::ToIsoText(T.AddMinutes(std::stod(s.substr(1))))
                                               : s);
        StoreTexts(texts);
        // Moves only the clock: the stored dates count from T, so at minute 600 the ones at 30 and
        // 60 have already passed.
        services().clock().Set(T.AddMinutes(c.now));
        if (c.op == Op::Spend) {
            // True is expected for the dry tank as well. TryDeduct does not turn away a player
            // without fuel; the check before a run does that.
            EXPECT_TRUE(Fuel::TryDeduct());
        } else if (c.op == Op::Fill) {
            Fuel::Increase(c.amount, false);
        }
        EXPECT_EQ(Dates(), c.after);
        EXPECT_EQ(Fuel::Cannisters(), c.full);
        // With no canister pending the next renewal is the latest possible date, not the earliest
        // one that marks a full canister.
        EXPECT_EQ(Fuel::GetNextRenewal(),
                  c.next ? T.AddMinutes(*c.next) : zx::DateTime::MaxValue());
    }
}

TEST_F(FuelTest, TheFuelCheckRunsAtOnceOrAfterItsPopup) {
    enum class Shows { Nothing, FreeRefill, BuyFuel };
    struct Case {
        const char* name;
        bool costsFuel;
        bool dry;
        bool freeRefillCollected;
        Shows shows;
    };
    for (Case c : {Case{"fuel enough", true, false, false, Shows::Nothing},
                   Case{"free runs ignore the tank", false, true, true, Shows::Nothing},
                   Case{"first time dry", true, true, false, Shows::FreeRefill},
                   Case{"dry again", true, true, true, Shows::BuyFuel}}) {
        SCOPED_TRACE(c.name);
        Load("main");
        // Must come before the tank is emptied and the flag is set, since it wipes both.
        Preferences::DeleteAll();
        // Switches just the fuel flag and keeps the other bits of the mode that loading the scene
        // left.
        GameManager::Mode() = c.costsFuel ? GameManager::Mode() | GameplayMode::PlayingCostsFuel
                                          : GameManager::Mode() & ~GameplayMode::PlayingCostsFuel;
        if (c.dry)
            Dry();
        Preferences::SetHasCollectFreeRefill(c.freeRefillCollected);
        int runs = 0;
        // The callback stands for the run. It must be called at once when no popup is needed, and
        // otherwise wait until the popup is done.
        Fuel::CheckFuelBefore([&] { ++runs; });
        Frames(1);
        auto* free = engine->FindFirstOfType<FreeFuelRefillPopup>();
        auto* buy = engine->FindFirstOfType<BuyFuelPopup>();
        EXPECT_EQ(free != nullptr, c.shows == Shows::FreeRefill);
        EXPECT_EQ(buy != nullptr, c.shows == Shows::BuyFuel);
        EXPECT_EQ(runs, c.shows == Shows::Nothing ? 1 : 0);
        // The flag may stay clear only where it was clear and no popup was needed. In the first
        // dry case it starts clear and the popup shows, so the right side is false and the check
        // itself must have marked the refill as collected.
        EXPECT_TRUE(Preferences::HasCollectedFreeRefill() ||
                    (c.shows == Shows::Nothing && !c.freeRefillCollected));
        if (free) {
            EXPECT_TRUE(free->IsActive());
            EXPECT_EQ(Fuel::Cannisters(), 3) << "filled before the player closes it";
            free->CloseButton->onClick.Invoke();
            EXPECT_EQ(runs, 1) << "the run waited for the close";
            EXPECT_EQ(rec->CountOf("Fuel_Refill"), 1);
        }
        if (buy) {
            EXPECT_EQ(Fuel::Cannisters(), 0);
            EXPECT_EQ(buy->TitlePopup->text, "No Fuel!");
            EXPECT_TRUE(buy->WatchAnAddForACannisterButton->interactable) << "a ready video";
            // Called twice on purpose: the second close must not start the run again.
            buy->ShowPopupAgainClose();
            buy->ShowPopupAgainClose();
            EXPECT_EQ(runs, 1) << "only a successful close runs it, once";
        }
    }
}

TEST_F(FuelTest, ASpendThatFailsReportsItAndTouchesNothingMore) {
    // Without this flag a spend schedules no notice at all, and the check for an empty list below
    // would prove nothing.
    Preferences::SetHasCollectFreeRefill(true);
    CanisterCounter& counter = Counter();
    StoreDates({-1, -1, 40});
    // The limit drops to 1 after three dates were stored. A spend is refused at this limit, with
    // an error that names the setting.
    settings().Tweaks.MaxFuelCanisters = 1;
    EXPECT_FALSE(Fuel::TryDeduct());
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "MaxFuelCanisters"));
    // Reads the raw entry instead of the date list, so that the stored text itself is compared.
    EXPECT_EQ(Preferences::GetString(Preferences::ListEntryKey("cannisterRenewalDates", 0)),
              zx::ToIsoText(T.AddMinutes(-1)))
        << "the list is left as it was";
    EXPECT_TRUE(Notices().empty()) << "no reschedule";
    // The counter must not fly a "-1" for a spend that did not happen.
    EXPECT_EQ(counter.CanisterValueChangeWidget->TargetText->text, "");

    // A spend that works shows "-1" in the loss colour over the new count.
    settings().Tweaks.MaxFuelCanisters = 3;
    EXPECT_TRUE(Fuel::TryDeduct());
    // The dates -1, -1 and 40 become -1, 40 and 70: one canister is full and the next is due in 40
    // minutes.
    EXPECT_EQ(counter.NumberOfCanisters->text, "01");
    EXPECT_EQ(counter.TimeLeftText->text, "40m00s");
    EXPECT_EQ(counter.CanisterValueChangeWidget->TargetText->text, "-1");
    EXPECT_EQ(counter.CanisterValueChangeWidget->TargetText->color, counter.DecreaseColor);

    // A fill shows "+1" in the gain colour with the single-refill sound, twice when asked.
    Fuel::Increase(1, true);
    EXPECT_EQ(counter.CanisterValueChangeWidget->TargetText->text, "+1");
    EXPECT_EQ(counter.CanisterValueChangeWidget->TargetText->color, counter.IncreaseColor);
    EXPECT_EQ(rec->CountOf("Fuel_Refill_Single"), 1) << "no audio manager, one sound";
    // After the first fill only the date at 40 is still pending, so this asks for one more than is
    // missing; the count has to stop at three.
    Fuel::Increase(2, false);
    EXPECT_EQ(counter.NumberOfCanisters->text, "03");
    EXPECT_EQ(counter.TimeLeftText->text, "FULL");
}

// Each case spends once from a full tank, so exactly one canister is pending and the tank is full
// again in 30 minutes, whatever its size.
TEST_F(FuelTest, ASpendSchedulesTheTankFullNoticeOnceTheFreeRefillIsUsed) {
    struct Case {
        const char* name;
        bool freeRefillCollected;
        int canisters;  // MaxFuelCanisters
        zx::PlatformIdentity platform;
        bool scheduled;
    };
    for (Case c : {Case{"after the free refill", true, 3, zx::PlatformIdentity::Android, true},
                   Case{"before the free refill", false, 3, zx::PlatformIdentity::Android, false},
                   Case{"five of six full left", true, 6, zx::PlatformIdentity::Android, true},
                   Case{"four full left", true, 5, zx::PlatformIdentity::Android, true},
                   Case{"in the editor", true, 3, zx::PlatformIdentity::Editor, false}}) {
        SCOPED_TRACE(c.name);
        // Has to leave an empty store for each case: with the date of the earlier spend still
        // there, the next one would queue at 60 minutes and the delay would be 3600 s instead of
        // 1800.
        Configure("", c.platform);
        settings().Tweaks.MaxFuelCanisters = c.canisters;
        services().clock().Set(T);
        // An earlier notice that the spend has to cancel, even in the cases where it schedules no
        // new one.
        services().notifications().Schedule(services().notifications().NextId(), "old", "", 5);
        Preferences::SetHasCollectFreeRefill(c.freeRefillCollected);
        ASSERT_TRUE(Fuel::TryDeduct());
        std::vector<zx::LocalNotification> full;
        for (const zx::LocalNotification& n : Notices()) {
            EXPECT_NE(n.title, "old") << "the old one is cancelled";
            // Counts by title, so other notices in the list do not disturb the result.
            if (n.title == "Zandrix")
                full.push_back(n);
        }
        // The editor gets no notice, but it must not be reported as an unsupported platform
        // either.
        EXPECT_FALSE(log.Contains(zx::LogLevel::Error, "Unsupported platform"));
        // Stops the test on a wrong count, as the lines below read the first entry.
        ASSERT_EQ(full.size(), c.scheduled ? 1u : 0u);
        if (c.scheduled) {
            EXPECT_EQ(full[0].text, "Your gas is fully refilled. Let's get back to business!");
            EXPECT_EQ(full[0].delaySeconds, 30 * 60);
        }
    }
    // The desktop differs from the editor: asking for the notice there logs the error. The call is
    // made directly, so no spend or refill flag plays a part.
    Configure("", zx::PlatformIdentity::Desktop);
    PushBehaviour::ScheduleFullRefillNotification();
    EXPECT_TRUE(
        log.Contains(zx::LogLevel::Error, "Unsupported platform for sending push notifications"));
}

}  // namespace

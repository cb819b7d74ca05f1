// The canister counters: the countdown in real seconds, its formats, the floating change and
// where the counters appear.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/Assets.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "frame/UserInterfaceResources.h"
#include "progression/CanisterCounter.h"
#include "progression/FloatingTextWidget.h"
#include "progression/Fuel.h"
#include "progression/GasCannisterCounter.h"
#include "progression/GasIndicator.h"
#include "progression/InstantiateCanisterCounter.h"
#include "progression/PopupFixture.h"

namespace {

using namespace Zandrix;

// Puts a counter into the "start" scene and steps the service clock and the frames by hand. The
// stored renewal dates decide what the counter shows, so the tests store them before they create
// it.
class CanisterCounterTest : public progressiontest::PopupTest {
protected:
    CanisterCounterTest() {
        Load("start");
        GameManager::Mode() = GameplayMode::PlayingCostsFuel;
    }
    // The time scale is global and some tests all but stop it, so it is put back here for
    // whichever test runs next.
    ~CanisterCounterTest() override { zx::Time::SetTimeScale(1.0f); }

    // Each call instantiates another copy under the panel, so a test calls this once per scene and
    // keeps the reference.
    CanisterCounter& Counter() {
        zx::GameObject* copy =
            UserInterfaceResources::CanisterCounterPanelTemplatePrefabLoader().Instantiate(
                &Panel().transform());
        return *copy->GetComponent<CanisterCounter>();
    }
    // Real seconds in frames of 1/60 s, the clock going along.
    void Seconds(double s) {
        // Adding 0.5 rounds to the nearest frame, so 0.5 s is 30 frames and 1 s is 60. The clock
        // moves before the frame runs, so that the frame already sees the new time.
        for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) {
            services().clock().Advance(1.0 / 60.0);
            Frames(1);
        }
    }
    // Two full canisters and one coming back in that many seconds.
    void OneComingIn(double seconds) { StoreDates({-100, -100, seconds / 60.0}); }
    // Folds visibility into the text, so one comparison covers both; a switched-off label reads
    // "hidden" whatever text it still holds.
    std::string TimeLeft(const CanisterCounter& c) const {
        return c.TimeLeftText->gameObject().activeSelf() ? c.TimeLeftText->text : "hidden";
    }
    zx::Vec2 ChangeAt(const CanisterCounter& c) const {
        return c.CanisterValueChangeWidget->TargetText->gameObject()
            .GetComponent<zx::RectTransform>()
            ->anchoredPosition;
    }
};

// The time shown each half second after the counter comes up, until the canister is shown.
TEST_F(CanisterCounterTest, TheCountdownTicksInRealSecondsAndShowsTheCanisterThatCame) {
    struct Case {
        double left;
        float timeScale;
        std::vector<std::string> shown;
    };
    // With 3.5 s left the samples fall at 0.5, 1.5, 2.5 and 3.5 s, where 3, 2, 1 and 0 s remain,
    // and at 4.5 s, when the canister is in. Each wait also runs with the game time nearly stopped
    // and must show the same texts, which a countdown in scaled time could not.
    for (const Case& c :
         {Case{3.5, 1.0f, {"00m03s", "00m02s", "00m01s", "00m00s", "FULL"}},
          Case{3.5, 0.000001f, {"00m03s", "00m02s", "00m01s", "00m00s", "FULL"}},
          Case{0.4, 1.0f, {"00m00s", "FULL"}}, Case{0.4, 0.000001f, {"00m00s", "FULL"}}}) {
        SCOPED_TRACE(std::to_string(c.left) + " s at scale " + std::to_string(c.timeScale));
        Load("start");
        // The case before moved the clock on, so it goes back to T before the dates are stored.
        services().clock().Set(T);
        OneComingIn(c.left);
        zx::Time::SetTimeScale(c.timeScale);
        // Taken before the counter exists, so that the check below counts just the one sound of
        // this refill.
        const int refills = rec->CountOf("Fuel_Refill_Single");
        CanisterCounter& counter = Counter();
        // Puts the samples half a second off the whole seconds since the counter came up, where a
        // change that comes a frame early or late makes no difference.
        Seconds(0.5);
        // This holds for the 0.4 s cases too: at 0.5 s the canister is already due, but the
        // counter still shows two and its routine still runs until the next update.
        EXPECT_EQ(counter.NumberOfCanisters->text, "02");
        EXPECT_TRUE(counter.renewalTimeCoroutine.IsRunning());
        std::vector<std::string> shown{TimeLeft(counter)};
        for (size_t i = 1; i < c.shown.size(); ++i) {
            Seconds(1.0);
            shown.push_back(TimeLeft(counter));
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(counter.NumberOfCanisters->text, "03");
        EXPECT_EQ(counter.CanisterValueChangeWidget->TargetText->text, "+1");
        EXPECT_EQ(rec->CountOf("Fuel_Refill_Single"), refills + 1);
        EXPECT_FALSE(counter.renewalTimeCoroutine.IsRunning()) << "a full tank runs no routine";
    }
}

TEST_F(CanisterCounterTest, LongTimesShowHoursAndShortOnesMinutesAndAFullTankShowsFull) {
    struct Case {
        std::vector<double> minutes;
        const char* count;
        const char* shown;
    };
    // Seconds are dropped once hours show (65 min 9 s gives "01h05m"), and part seconds are cut,
    // not rounded (4 min 59.5 s gives "04m59s"). With several canisters pending the time is that
    // of the nearest one, 10 and not 70 minutes in the third case.
    for (const Case& c :
         {Case{{-100, -100, 65.0 + 9.0 / 60.0}, "02", "01h05m"},
          Case{{-100, 4.0 + 59.5 / 60.0, 40}, "01", "04m59s"}, Case{{10, 40, 70}, "00", "10m00s"},
          Case{{-100, -100, -100}, "03", "FULL"}}) {
        SCOPED_TRACE(c.shown);
        Load("start");
        StoreDates(c.minutes);
        CanisterCounter& counter = Counter();
        Frames(1);
        EXPECT_EQ(counter.NumberOfCanisters->text, c.count);
        EXPECT_EQ(TimeLeft(counter), c.shown);
    }
}

// A spend flies "-1" in the loss colour from the start anchor to the end one; a gain flies
// back in the gain colour; both fade along the curve in real time.
TEST_F(CanisterCounterTest, ASpendAndAGainFlyOppositeWaysInTheirColours) {
    // A full tank has no canister on its way, so no refill can start a flight of its own during
    // the test.
    StoreDates({-100, -100, -100});
    CanisterCounter& counter = Counter();
    // With scaled time nearly stopped, the text can only get anywhere if the flight follows real
    // time.
    zx::Time::SetTimeScale(0.000001f);
    Frames(1);
    FloatingTextWidget& widget = *counter.CanisterValueChangeWidget;
    const zx::Vec2 start = widget.InitialPosition->anchoredPosition;
    const zx::Vec2 end = widget.FinalPosition->anchoredPosition;
    // With both anchors at one height the checks on direction below would pass for a text that
    // never moves.
    ASSERT_NE(start.y, end.y);
    struct Case {
        bool spend;
        const char* text;
    };
    for (Case c : {Case{true, "-1"}, Case{false, "+1"}}) {
        SCOPED_TRACE(c.text);
        c.spend ? counter.Decrease(1) : counter.Increase(1);
        const zx::Vec2 from = c.spend ? start : end;
        const zx::Vec2 to = c.spend ? end : start;
        EXPECT_EQ(widget.TargetText->text, c.text);
        // Checked before any frame has run: the text has to jump to its starting point within the
        // call itself.
        EXPECT_EQ(ChangeAt(counter).y, from.y);
        const zx::Color colour = c.spend ? counter.DecreaseColor : counter.IncreaseColor;
        // 15 frames are 0.25 s, a quarter of the flight, so the height is a quarter of the way
        // along and the alpha is down to 0.75. The alpha is compared apart from the colour because
        // it fades.
        Frames(15);
        const zx::Vec2 midway = ChangeAt(counter);
        EXPECT_NEAR(midway.y, from.y + (to.y - from.y) * 0.25f, 1.0f) << "a quarter of 1 s";
        EXPECT_EQ(widget.TargetText->color.r, colour.r);
        EXPECT_EQ(widget.TargetText->color.g, colour.g);
        EXPECT_NEAR(widget.TargetText->color.a, 0.75f, 0.02f);
        // Brings the total to 75 frames, or 1.25 s, which is past the end of the flight.
        Frames(60);
        EXPECT_EQ(ChangeAt(counter).y, to.y) << "it stays where the flight ended";
    }
}

// The older widget fills the slots it has, even with fewer than the canisters, and says so.
TEST_F(CanisterCounterTest, TheSlotCounterFillsTheSlotsItHasAndWritesNoFurther) {
    // The two sprites must differ, since the test tells a filled slot from an empty one by the
    // sprite pointer alone.
    const zx::Sprite* filled = Art::EnsureSprite(*engine, "Icon_Star");
    const zx::Sprite* empty = Art::EnsureSprite(*engine, "UI_White");
    struct Case {
        int slots;
        std::vector<double> minutes;
        std::vector<bool> full;
        bool error;
        const char* timeLeft;
    };
    // The error depends on the number of canisters, not on how many are full: two slots with two
    // full canisters and one pending still report it, as the tank holds three. Having too few
    // slots, or none, must not stop the time from showing.
    for (const Case& c : {Case{3, {-100, 5, 40}, {true, false, false}, false, "05m00s"},
                          Case{3, {-100, -100, -100}, {true, true, true}, false, "hidden"},
                          Case{2, {-100, -100, -100}, {true, true}, true, "hidden"},
                          Case{2, {-100, -100, 5}, {true, true}, true, "05m00s"},
                          Case{0, {-100, 5, 40}, {}, true, "05m00s"}}) {
        SCOPED_TRACE(c.slots);
        Load("start");
        StoreDates(c.minutes);
        // Drops what loading the scene may have logged, so that an error counted below comes from
        // the counter.
        log.Clear();
        zx::GameObject& o = engine->CreateObject("Gas");
        o.transform().SetParent(&Panel().transform());
        // Kept inactive until the sprites, slots and time text are set, so that the component does
        // not come up without them.
        o.SetActive(false);
        auto& counter = o.AddComponent<GasCannisterCounter>();
        counter.FilledSlotSprite = filled;
        counter.EmptySlotSprite = empty;
        for (int i = 0; i < c.slots; ++i)
            counter.Slots.emplace_back(&engine->CreateObject("Slot").AddComponent<zx::UIImage>());
        zx::GameObject& time = engine->CreateObject("Time");
        time.transform().SetParent(&o.transform());
        counter.TimeLeftText = &time.AddComponent<zx::Text>();
        o.SetActive(true);
        Frames(1);
        std::vector<bool> full;
        for (const auto& slot : counter.Slots)
            full.push_back(slot->sprite() == filled);
        EXPECT_EQ(full, c.full);
        EXPECT_EQ(log.Count(zx::LogLevel::Error) > 0, c.error);
        EXPECT_EQ(time.activeSelf() ? counter.TimeLeftText->text : "hidden", c.timeLeft);
    }
}

TEST_F(CanisterCounterTest, OnlyRunsThatCostFuelShowACounter) {
    for (bool costs : {true, false}) {
        SCOPED_TRACE(costs ? "costs fuel" : "free runs");
        Load("start");
        // Set before the components are added, because they decide by the mode when they start.
        GameManager::Mode() = costs ? GameplayMode::PlayingCostsFuel : GameplayMode::None;
        zx::GameObject& holder = engine->CreateObject("Holder");
        holder.transform().SetParent(&Panel().transform());
        holder.AddComponent<InstantiateCanisterCounter>();
        zx::GameObject& indicator = engine->CreateObject("Indicator");
        indicator.AddComponent<GasIndicator>();
        Frames(2);
        // The case that costs fuel runs first, so the free one also relies on Load to clear away
        // the earlier counter; a leftover would be found here.
        EXPECT_EQ(engine->FindFirstOfType<CanisterCounter>() != nullptr, costs);
        if (costs) {
            EXPECT_EQ(engine->FindFirstOfType<CanisterCounter>()->transform().parent(),
                      &holder.transform());
        }
        EXPECT_EQ(indicator.activeSelf(), costs);
    }
}

}  // namespace

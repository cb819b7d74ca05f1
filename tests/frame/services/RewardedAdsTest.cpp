// The rewarded-video contract over the video stand-in: which callbacks each show gets, in which
// order and when, on scaled game time.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/services/LocalVideoAds.h"
#include "frame/RewardedAdsWrapper.h"
#include "tests/frame/prefs/PrefsFixture.h"

namespace {

using Zandrix::RewardedAdsWrapper;

// Plays a table of timed events against the wrapper and records which callback each show received
// and when, so a case is just its events and the expected list.
class RewardedAdsTest : public zxtest::PrefsTest {
protected:
    // The scale value matters only for Scale events, and a table must list its events in rising
    // time because Play walks it once.
    struct Event {
        enum Kind { Show, Reward, Close, Fail, Scale } kind;
        double at;  // real seconds
        float scale = 1.0f;
    };
    // The time is first stored as the engine's absolute reading, and Play later makes it relative
    // to its own start.
    struct Seen {
        std::string what;  // "<show> <callback>"
        double at;         // real seconds
    };

    zx::LocalVideoAds& ads() { return *services().localVideoAds(); }
    RewardedAdsWrapper& Wrapper() {
        RewardedAdsWrapper& w = RewardedAdsWrapper::Instance();
        // The frame has to run before the presenter is replaced below, so the replacement comes
        // after the setup.
        Frames(1);  // its start sets the service up
        // The events come from the table, not from a script.
        ads().presenter = [](const std::string&) {};
        return w;
    }
    // Unscaled time keeps running at the same rate when a case slows or pauses the game, so
    // expected times stay in real seconds.
    double Now() const { return engine->time().unscaledTime; }

    void ShowNext(RewardedAdsWrapper& w) {
        const std::string n = std::to_string(++shows_);
        // The show number is copied into each callback. A late callback of show 1 is therefore
        // still recorded as 1 after show 2 has begun.
        auto note = [this, n](const char* what) {
            return [this, n, what] { seen.push_back({n + " " + what, Now()}); };
        };
        // The argument order is reward, success, failure, cancel. All are plain functions, so
        // swapped ones would compile and be recorded under the wrong name.
        w.ShowVideoAd(note("reward"), note("success"), note("failure"), note("cancel"));
    }

    // Plays the events at their real times, frame by frame, for seconds of real time.
    void Play(RewardedAdsWrapper& w, std::vector<Event> events, double seconds) {
        const double start = Now();
        size_t next = 0;
        while (Now() - start < seconds) {
            // The small allowance absorbs rounding in the summed frame times, which could
            // otherwise push an event one frame late. The inner loop delivers events of the same
            // time together in table order, so a Scale at 0 takes effect before the Show at 0.
            while (next < events.size() && events[next].at <= Now() - start + 1e-6) {
                const Event& e = events[next++];
                switch (e.kind) {
                    case Event::Show:
                        ShowNext(w);
                        break;
                    case Event::Reward:
                        ads().DeliverRewarded();
                        break;
                    case Event::Close:
                        ads().DeliverClosed();
                        break;
                    case Event::Fail:
                        ads().DeliverShowFailed("failed");
                        break;
                    case Event::Scale:
                        zx::Time::SetTimeScale(e.scale);
                        break;
                }
            }
            Frames(1);
        }
        // This shifts everything in the list, including entries from before the call, so times are
        // meaningful for one Play after each clearing.
        for (Seen& s : seen)
            s.at -= start;
    }

    std::vector<Seen> seen;
    int shows_ = 0;
};

TEST_F(RewardedAdsTest, WithoutAVideoOnlyTheFailureComesInsideTheCallAndNothingIsShown) {
    RewardedAdsWrapper& w = Wrapper();
    ads().rewardedAvailable = false;
    EXPECT_FALSE(w.IsAdAvailable());
    ShowNext(w);
    // No frame has run since the show, so the failure must have come from within the call.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].what, "1 failure");
    EXPECT_EQ(ads().showCount(), 0);
    // Three seconds outlast the 2-second cancel window, which proves that no cancel follows the
    // failure.
    Play(w, {}, 3.0);
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(RewardedAdsTest, EachShowGetsItsCallbacksInOrderOnScaledTime) {
    using E = Event;
    struct Case {
        const char* name;
        std::vector<Event> events;
        double seconds;
        std::vector<Seen> expected;  // times within a frame
    };
    // A close without a reward opens a window of 2 seconds of game time: closed at 0.5, the cancel
    // comes at 2.5, and a reward at 1.5 still brings success. At scale 0.1 the window takes 2 /
    // 0.1 = 20 real seconds and ends at 20.5. When paused, almost nothing elapses until the scale
    // returns at 10, so the cancel comes at 12. Each show keeps its own state: a reward for show 2
    // does not stop the cancel of show 1.
    const std::vector<Case> cases = {
        {"reward before the close",
         {{E::Show, 0}, {E::Reward, 0.5}, {E::Close, 1.0}},
         4,
         {{"1 reward", 0.5}, {"1 success", 1.0}}},
        {"reward 1 s after the close",
         {{E::Show, 0}, {E::Close, 0.5}, {E::Reward, 1.5}},
         4,
         {{"1 reward", 1.5}, {"1 success", 1.5}}},
        {"reward 2.5 s after the close: cancel, then only the reward",
         {{E::Show, 0}, {E::Close, 0.5}, {E::Reward, 3.0}},
         5,
         {{"1 cancel", 2.5}, {"1 reward", 3.0}}},
        {"failed, then closed",
         {{E::Show, 0}, {E::Fail, 0.5}, {E::Close, 0.6}},
         5,
         {{"1 failure", 0.5}}},
        {"closed, cancelled, then failed",
         {{E::Show, 0}, {E::Close, 0.5}, {E::Fail, 3.0}},
         5,
         {{"1 cancel", 2.5}}},
        {"rewarded, closed, then failed",
         {{E::Show, 0}, {E::Reward, 0.2}, {E::Close, 0.5}, {E::Fail, 1.0}},
         3,
         {{"1 reward", 0.2}, {"1 success", 0.5}}},
        {"at time scale 0.1 the window lasts 20 s",
         {{E::Scale, 0, 0.1f}, {E::Show, 0}, {E::Close, 0.5}},
         22,
         {{"1 cancel", 20.5}}},
        {"paused, the cancel waits for the time scale to come back",
         {{E::Scale, 0, 0.000001f}, {E::Show, 0}, {E::Close, 0.5}, {E::Scale, 10.0, 1.0f}},
         14,
         {{"1 cancel", 12.0}}},
        {"paused, a reward still comes at once",
         {{E::Scale, 0, 0.000001f}, {E::Show, 0}, {E::Close, 0.5}, {E::Reward, 5.0}},
         8,
         {{"1 reward", 5.0}, {"1 success", 5.0}}},
        {"a second show inside the first's window",
         {{E::Show, 0}, {E::Close, 0.5}, {E::Show, 1.0}, {E::Reward, 1.5}, {E::Close, 1.75}},
         5,
         {{"2 reward", 1.5}, {"2 success", 1.75}, {"1 cancel", 2.5}}},
        {"two close events of one show",
         {{E::Show, 0}, {E::Reward, 0.2}, {E::Close, 0.5}, {E::Close, 0.7}},
         3,
         {{"1 reward", 0.2}, {"1 success", 0.5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A pending window from the previous case ends with its engine, and the old one is
        // destroyed before the new one is built.
        engine = nullptr;
        engine = std::make_unique<zx::Engine>();
        Configure("");
        seen.clear();
        shows_ = 0;
        RewardedAdsWrapper& w = Wrapper();
        Play(w, c.events, c.seconds);
        // The sizes must agree before the loop indexes the expected list. This also catches
        // surplus callbacks, such as a second success after two closes.
        ASSERT_EQ(seen.size(), c.expected.size());
        for (size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i].what, c.expected[i].what);
            // The allowance is 0.025 seconds, since a callback can only land on a frame.
            EXPECT_NEAR(seen[i].at, c.expected[i].at, 1.5 / 60) << seen[i].what;
        }
    }
}

TEST_F(RewardedAdsTest, TheServiceIsStartedWithTheDeviceIdAndNoKeyInTheLog) {
    struct Case {
        zx::PlatformIdentity platform;
        const char* line;  // nothing for the editor
        bool initialised;
    };
    for (Case c : {Case{zx::PlatformIdentity::Android, "Unitializing with android key ", true},
                   Case{zx::PlatformIdentity::IOS, "Unitializing with ios key ", true},
                   Case{zx::PlatformIdentity::Editor, nullptr, false}}) {
        engine = nullptr;
        engine = std::make_unique<zx::Engine>();
        // Cleared for each platform, so a line written for the previous one cannot satisfy the
        // check.
        log.Clear();
        Configure("", c.platform);
        // Called for its effect: it brings the component into being, and the following frame runs
        // its start on the platform just configured.
        RewardedAdsWrapper::Instance();
        Frames(1);
        EXPECT_EQ(ads().initialised(), c.initialised);
        // The user id is set in the editor as well, although the service is not initialised there.
        EXPECT_EQ(ads().userId(), services().deviceId());
        if (c.line) {
            EXPECT_TRUE(log.Contains(zx::LogLevel::Log, c.line));
        }
        // Entries of whatever level are searched, and neither app key nor the device id may appear
        // in a message.
        for (const zx::LogEntry& e : log.entries()) {
            EXPECT_EQ(e.message.find(RewardedAdsWrapper::androidAppKey()), std::string::npos);
            EXPECT_EQ(e.message.find(RewardedAdsWrapper::iOSAppKey()), std::string::npos);
            EXPECT_EQ(e.message.find(services().deviceId()), std::string::npos);
        }
    }
    // The editor: a video is always available, and a show raises no events.
    RewardedAdsWrapper& w = RewardedAdsWrapper::Instance();
    // The engine left by the last case is the editor one, so that case must stay last in the list.
    // Availability is reported even though the service has no video.
    ads().rewardedAvailable = false;
    EXPECT_TRUE(w.IsAdAvailable());
    Play(w, {{Event::Show, 0}}, 4);
    EXPECT_TRUE(seen.empty());
    // The show does reach the service here, unlike the case without a video, yet four seconds pass
    // with no callback, not even a cancel.
    EXPECT_EQ(ads().showCount(), 1);
}

}  // namespace

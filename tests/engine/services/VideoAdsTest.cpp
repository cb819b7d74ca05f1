/*
 * Drives the local video ads through scripted shows, a presenter, interstitials and a service that
 * was never started. A show queues events with delays in seconds, and running engine frames
 * delivers those that are due. The fixture notes each event with its frame number, so the expected
 * strings check order and timing together. Init comes first in SetUp, since without it a show
 * produces no events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/LocalVideoAds.h"
#include "engine/services/Services.h"
#include "support/EngineTest.h"

namespace {

using Step = zx::VideoAdStep;
using Kind = zx::VideoAdStep::Kind;

// Records the events in the order they arrive, with the frame they arrive in.
class VideoAds : public zxtest::EngineTest {
protected:
    zx::LocalVideoAds& ads = *engine->GetSystem<zx::Services>().localVideoAds();
    std::vector<std::string> seen;
    void SetUp() override {
        ads.Init("00000000", {"rewardedvideo"});
        // The handlers are given by position: rewarded, closed, failed, interstitial closed.
        ads.Subscribe({
            [this](const std::string& placement) { Note("rewarded " + placement); },
            [this] { Note("closed"); },
            [this](const std::string& error) { Note("failed " + error); },
            [this] { Note("interstitial closed"); },
        });
    }
    void Note(const std::string& what) {
        seen.push_back(what + " @" + std::to_string(engine->time().frameCount));
    }
};

TEST_F(VideoAds, AShowPlaysItsScriptLaterNeverInsideTheCall) {
    // The close comes before the reward here, so a listener may not assume that a closed video has
    // already paid out.
    ads.ScriptNextShow({{Kind::Closed, 0.5}, {Kind::Rewarded, 1.0}});
    Frames(1);
    EXPECT_TRUE(ads.IsRewardedVideoAvailable());
    ads.ShowRewardedVideo();
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(ads.hasPendingEvents());
    Frames(120);  // two seconds of real time
    // Frame 1 asked at real time 1/60; 0.5 s later falls in frame 31, 1 s later in frame 61.
    EXPECT_EQ(seen, (std::vector<std::string>{"closed @31", "rewarded DefaultRewardedVideo @61"}));
    EXPECT_EQ(ads.showCount(), 1);
}

TEST_F(VideoAds, EventsDueTogetherKeepTheirScriptOrderAndScriptsQueue) {
    // The script is used up by the first show, and the second falls back to the default. Both are
    // asked at time 0, so the zero delays arrive in frame 1 and the default's one second in frame
    // 60.
    ads.ScriptNextShow({{Kind::ShowFailed, 0.0}, {Kind::Closed, 0.0}});
    ads.ShowRewardedVideo("Continue");
    ads.ShowRewardedVideo("Coins");  // the default script: reward and close 1 s in
    Frames(1);
    Frames(60);
    EXPECT_EQ(seen, (std::vector<std::string>{"failed Show failed @1", "closed @1",
                                              "rewarded Coins @60", "closed @60"}));
}

TEST_F(VideoAds, NoVideoAvailableFailsTheShowOnTheNextFrame) {
    // The failure is still queued: nothing is heard inside the call, only a frame later.
    ads.rewardedAvailable = false;
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    ads.ShowRewardedVideo();
    EXPECT_TRUE(seen.empty());
    Frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"failed No ads to show @1"}));
}

TEST_F(VideoAds, APresenterTakesOverTheShowAndReportsTheOutcome) {
    std::vector<std::string> presented;
    ads.presenter = [&](const std::string& placement) { presented.push_back(placement); };
    ads.ShowRewardedVideo("DoubleCash");
    Frames(120);
    EXPECT_EQ(presented, std::vector<std::string>{"DoubleCash"});
    EXPECT_TRUE(seen.empty());  // no script ran
    // Reported outcomes are delivered at once, inside this call, so the note carries the current
    // frame, 120, and no further frame is needed.
    ads.DeliverClosed();        // the player skipped
    EXPECT_EQ(seen, (std::vector<std::string>{"closed @120"}));
}

TEST_F(VideoAds, InterstitialsCloseAfterTheirLength) {
    EXPECT_TRUE(ads.IsInterstitialReady());
    // A quarter of a second at 60 frames a second is 15 frames.
    ads.interstitialSeconds = 0.25;
    ads.ShowInterstitial();
    Frames(20);
    EXPECT_EQ(seen, (std::vector<std::string>{"interstitial closed @15"}));
}

TEST_F(VideoAds, AServiceNeverStartedShowsNothing) {
    // Built by hand and without Init. The engine does not update this object, so the loop below
    // calls Update itself after each frame.
    zx::LocalVideoAds editor([this] { return engine->time().unscaledTime; });
    int events = 0;
    editor.Subscribe({[&](const std::string&) { ++events; }, [&] { ++events; },
                      [&](const std::string&) { ++events; }, nullptr});
    editor.ShowRewardedVideo();
    // 180 frames are three seconds, well past the one second of the default script, so an event
    // that was merely late would have shown up. The show is counted all the same.
    for (int i = 0; i < 180; ++i) {
        Frames(1);
        editor.Update();
    }
    EXPECT_EQ(editor.showCount(), 1);
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(editor.hasPendingEvents());
}

TEST_F(VideoAds, InitPauseAndUnsubscribe) {
    ads.SetUserId("device");
    ads.Init("0123abcd", {"rewardedvideo", "interstitial", "offerwall"});
    EXPECT_TRUE(ads.initialised());
    EXPECT_EQ(ads.adUnits().size(), 3u);
    ads.OnApplicationPause(true);
    EXPECT_TRUE(ads.paused());
    // Its time stands still and it has no Init, yet DeliverClosed reaches the listener, as it
    // depends on neither. The second delivery follows Unsubscribe, so calls stays at 1.
    zx::LocalVideoAds other([] { return 0.0; });
    int calls = 0;
    int id = other.Subscribe({nullptr, [&] { ++calls; }, nullptr, nullptr});
    other.DeliverClosed();
    other.Unsubscribe(id);
    other.DeliverClosed();
    EXPECT_EQ(calls, 1);
}

}  // namespace

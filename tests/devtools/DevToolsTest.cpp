// The developer test screens over the local stand-ins: the video screen, the leaderboard test
// buttons, the leaderboard and statistics screen, and the pin switch.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "art/Assets.h"
#include "devtools/DebugUI.h"
#include "devtools/DevTools.h"
#include "devtools/LeaderboardTestButtons.h"
#include "devtools/ReinstallGame.h"
#include "devtools/SocialTest.h"
#include "devtools/TestSpriteLoading.h"
#include "devtools/TogglePin.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/services/LocalGamesService.h"
#include "engine/services/LocalStatsBackend.h"
#include "engine/services/LocalVideoAds.h"
#include "frame/GameCenterSocial.h"
#include "frame/LeaderboardIds.h"
#include "frame/LeaderboardRow.h"
#include "frame/Preferences.h"
#include "support/LogLines.h"
#include "tests/engine/platform/TestHttpServer.h"
#include "tests/frame/prefs/PrefsFixture.h"

namespace {

using namespace Zandrix;

// Runs the developer screens headless on local services. A test loads a screen, finds its
// components by object name, calls their handlers directly and steps frames, then checks the
// texts, the log and what the local services recorded.
class DevToolsTest : public zxtest::PrefsTest {
protected:
    DevToolsTest() { Reset(); }
    // Starts over with a new engine, so references taken from games(), stats() or Find() before
    // this call must not be used after it.
    void Reset(bool offline = false) {
        // Destroys the old engine first; assigning the new one directly would construct it while
        // the old one still lived.
        engine = nullptr;
        engine = std::make_unique<zx::Engine>();
        Configure("", zx::PlatformIdentity::Android, [offline](zx::ServicesConfig& config) {
            config.offline = offline;
            config.leaderboards = {AndroidLeaderboardId, GameCenterSocial::LeaderboardID};
        });
        // Drops what the set-up logged, so the tests' log checks cover only what follows.
        log.Clear();
        RegisterDevTools(*engine);
    }
    zx::LocalGamesService& games() {
        // A cast of a reference throws when the service is of another type, so a wrong
        // configuration fails here and not in a later check.
        return dynamic_cast<zx::LocalGamesService&>(services().games());
    }
    zx::LocalStatsBackend& stats() {
        return dynamic_cast<zx::LocalStatsBackend&>(services().stats());
    }
    template <class T>
    T& Find(const char* name) {
        // The scene holding the object must be loaded already, as both the object and its
        // component are dereferenced straight away.
        return *engine->Find(name)->GetComponent<T>();
    }
    std::string Output() { return Find<SocialTest>("SocialTest").OutputField->text; }
    // No log line holds a player's or the device's id.
    void ExpectNoIdsInTheLog(const std::vector<std::string>& ids) {
        // Tests call this at their end, since it looks only at the lines logged so far.
        for (const zx::LogEntry& e : log.entries())
            for (const std::string& id : ids)
                EXPECT_EQ(e.message.find(id), std::string::npos) << e.message;
    }
};

TEST_F(DevToolsTest, TheVideoScreenFollowsTheAvailabilityAndLogsEachCallback) {
    for (bool available : {true, false}) {
        SCOPED_TRACE(available);
        Reset();
        engine->LoadScene(kVideoTestScene);
        services().localVideoAds()->rewardedAvailable = available;
        auto& debug = Find<DebugUI>("DebugUI");
        // The button starts disabled in both cases, until the first availability check has run.
        EXPECT_FALSE(debug.WatchAdButton->interactable);
        Frames(61);  // one second of game time
        EXPECT_EQ(debug.Title->text, available ? "Ads ARE available" : "Ads not available");
        EXPECT_EQ(debug.WatchAdButton->interactable, available);
        const zx::Color background = zx::Camera::main()->backgroundColor;
        // Green is 1 in both cases, so red alone tells the two backgrounds apart: 0 when ads are
        // available, 1 when they are not.
        EXPECT_EQ(background.r, available ? 0.0f : 1.0f);
        EXPECT_EQ(background.g, 1.0f);
        // Called directly and not through the button, which is disabled in the second pass; that
        // is how the failure path is reached.
        debug.WatchAd();
        Frames(150);  // the stand-in's video: reward and close a second in
        std::vector<std::string> lines;
        // Keeps just the lines about ads, in the order they were logged, so the comparison also
        // catches a repeated callback or a reward that comes after the success.
        for (const zx::LogEntry& e : log.entries())
            if (e.message.starts_with("Ad") || e.message.starts_with("ad") ||
                e.message == "onFailure")
                lines.push_back(e.message);
        const std::vector<std::string> expected =
            available ? std::vector<std::string>{"Ad is available", "adOnRewarded", "adOnSuccess"}
                      : std::vector<std::string>{"Ad isnt available", "onFailure"};
        EXPECT_EQ(lines, expected);
    }
    // Raises the event by hand on the screen left by the last pass, where ads were unavailable.
    Find<DebugUI>("DebugUI").RewardedVideoAvailabilityChangedEvent(true);
    EXPECT_TRUE(log.Contains("RewardedVideo is True"));
}

TEST_F(DevToolsTest, TheLeaderboardButtonsRaiseAndShowTheBestScore) {
    engine->LoadScene(kSocialTestScene);
    auto& get = Find<GetHighscore>("GetHighscore");
    // No best score is stored yet, so the label falls back to 0.
    get.OnClick();
    EXPECT_EQ(get.GetComponentInChildren<zx::Text>()->text, "0");

    Preferences::SetInt(Preferences::Keys::BestScore, 120);
    Find<ReportHighscore>("ReportHighscore").OnClick();
    // Reporting adds ten to the stored best, 120 to 130, and both the preferences and the
    // leaderboard must hold the raised value.
    EXPECT_EQ(Preferences::GetInt(Preferences::Keys::BestScore), 130);
    EXPECT_EQ(games().PlayerScore(AndroidLeaderboardId), 130);
    EXPECT_TRUE(
        log.Contains("Score Submit Result for leaderboard ZandrixBestScore :Score submitted"));
    get.OnClick();
    EXPECT_EQ(get.GetComponentInChildren<zx::Text>()->text, "130");

    Find<ShowLeaderboardByID>("ShowLeaderboardByID").OnClick();
    Find<ShowLeaderboardsUI>("ShowLeaderboardsUI").OnClick();
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "OnClick ShowLeaderboardByID"));
    // The two clicks leave three entries, compared in order. The extra parentheses keep the macro
    // from splitting the list at its commas.
    EXPECT_EQ(games().shownScreens, (std::vector<std::string>{"leaderboard:ZandrixBestScore",
                                                              "leaderboard-ui", "leaderboards"}));
}

TEST_F(DevToolsTest, TheLoadedBoardsAreReportedOnOneOfThreePaths) {
    // Each case sets exactly one of line and messageTitle: an answer is either logged or shown in
    // a message box.
    struct Case {
        const char* name;
        bool offline;
        bool boardKnown;
        const char* line;          // logged
        const char* messageTitle;  // shown in a message box, or null
    };
    for (Case c :
         {Case{"failed", true, true, nullptr, "message:Leader-Boards Loaded error: "},
          Case{"board missing", false, false,
               "Leader boards loaded - ZandrixBestScore not found in leader boards list", nullptr},
          Case{"board found", false, true, "ZandrixBestScore  score: 777", nullptr}}) {
        SCOPED_TRACE(c.name);
        Reset(c.offline);
        auto& real = games();
        if (!c.boardKnown) {
            // A service that knows only the shared board name.
            auto fresh = std::make_unique<zx::LocalGamesService>(":memory:");
            // The screen looks for AndroidLeaderboardId, so a service without that board gives a
            // successful load with the board missing.
            fresh->AddLeaderboard(GameCenterSocial::LeaderboardID);
            services().SetGames(std::move(fresh));
        } else if (!c.offline) {
            // The score belongs to the local player, and 777 must come back at the end of the
            // logged line. The offline case skips both branches and keeps the service it was
            // configured with.
            real.PutScore(AndroidLeaderboardId, real.localUserId(), 777);
        }
        // The boards are requested once the screen runs, so the service and its scores have to be
        // in place before this.
        engine->LoadScene(kSocialTestScene);
        Frames(1);
        EXPECT_TRUE(log.Contains("Initialize Highscore"));
        if (c.line) {
            EXPECT_TRUE(log.Contains(c.line));
        }
        // A copy, because the list is compared again after the second answer; a reference would
        // follow any change and hide it.
        const std::vector<std::string> shown = games().shownScreens;
        EXPECT_EQ(shown, c.messageTitle ? std::vector<std::string>{c.messageTitle}
                                        : std::vector<std::string>{});
        // Only the first answer is listened to.
        Find<ReportHighscore>("ReportHighscore").OnLeaderBoardsLoaded(false, "again");
        // A failed answer opens a message box in the first case, so an unchanged count shows that
        // this one was ignored.
        EXPECT_EQ(games().shownScreens.size(), shown.size());
    }
}

TEST_F(DevToolsTest, TheSocialScreenWritesItsFindingsAndKeepsIdsOutOfTheLog) {
    const std::string me = games().localUserId();
    // The scores put the local player last of three: Ann 500, Bob 400, then 300.
    games().PutScore(GameCenterSocial::LeaderboardID, "Ann", 500);
    games().PutScore(GameCenterSocial::LeaderboardID, "Bob", 400);
    games().PutScore(GameCenterSocial::LeaderboardID, me, 300);
    games().PutProfile("Ann", "Annie");
    engine->LoadScene(kSocialTestScene);
    auto& test = Find<SocialTest>("SocialTest");
    Frames(1);
    ASSERT_FALSE(test.BackendPlayerId.empty());
    // The screen may show the player's id, while the matching log line below leaves it out.
    EXPECT_NE(Output().find("Logged in player " + test.BackendPlayerId + " (new account)"),
              std::string::npos);
    EXPECT_TRUE(log.Contains("Logged in backend player (new account)"));

    test.ShowMyScore();
    // The number after "nro" counts from 0 and the rank from 1, so the third player is nro 2 with
    // rank 3. The exact match also shows that a new action replaces the earlier output.
    EXPECT_EQ(Output(), "\nShowing score for local user with id: " + me +
                            ", for leaderboard with id: 'leaderboard'\nUser with id '" + me +
                            "' is nro 2 and has a score of 300, rank is 3");
    EXPECT_TRUE(log.Contains("Showing current player's score"));

    test.SetMyScoreTenAboveHighest();
    // The top score is Ann's 500, so the local player is given 510 in place of 300.
    EXPECT_EQ(Output(),
              "\nUser with id 'Ann' is nro 0 and has a top score of 500, rank is 1"
              "\nReported score successfully\nSet current player's score to 510");
    EXPECT_EQ(games().PlayerScore(GameCenterSocial::LeaderboardID), 510);

    test.ShowTopTen();
    const std::string out = Output();
    EXPECT_NE(out.find("There are 3 players in the leaderboard"), std::string::npos);
    // Ann has moved from rank 1 to 2, because the local player's 510 now leads.
    EXPECT_NE(out.find("User with id 'Ann' and has a score of 500, rank is 2"), std::string::npos);
    EXPECT_NE(out.find("User with id 'Ann' is Annie"), std::string::npos);

    // The backend's statistics, two seconds after the login and on request.
    stats().PutStatistic(test.BackendPlayerId, {"Daily", 42, 7});
    test.ReportPlayerScore();
    // At 60 frames a second, 121 frames step just past the two-second delay.
    Frames(121);
    EXPECT_TRUE(log.Contains("Daily leaderboard has 105 as value for version 8"));
    // This is the entry put in above, value 42 at version 7; it must be reported as well as the
    // one for version 8.
    EXPECT_TRUE(log.Contains("Daily leaderboard has 42 as value for version 7"));
    ExpectNoIdsInTheLog({me, test.BackendPlayerId, services().deviceId()});
}

TEST_F(DevToolsTest, AnEmptyBoardAndAFailedLoginAreReported) {
    engine->LoadScene(kSocialTestScene);
    auto& test = Find<SocialTest>("SocialTest");
    // No score has been put on the board, so the actions below each take their empty path: a count
    // of 0, an error line, or a message that nothing was found.
    test.ShowTopTen();
    EXPECT_EQ(Output(),
              "\nShowing top ten players for leaderboard with id: 'leaderboard'"
              "\nThere are 0 players in the leaderboard");
    test.ShowAllScores();
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "No scores registered"));
    test.ShowMyScore();
    EXPECT_NE(Output().find("Couldn't find local player on leaderboard"), std::string::npos);
    test.SetMyScoreTenAboveHighest();
    EXPECT_NE(Output().find("Couldn't find top score on leaderboard"), std::string::npos);

    Reset(true);
    engine->LoadScene(kSocialTestScene);
    // Long enough for the two-second statistics report to have come, had the login succeeded.
    Frames(130);
    // Looked up again, because test belongs to the engine that Reset destroyed.
    EXPECT_TRUE(Find<SocialTest>("SocialTest").BackendPlayerId.empty());
    // Exactly one line: the failed login is not repeated during these frames.
    EXPECT_EQ(zxtest::LinesStartingWith(log, "Error logging in player with custom ID:").size(), 1u);
    EXPECT_FALSE(log.Contains("leaderboard has"));
    EXPECT_TRUE(log.Contains("Failed to authenticate"));
}

TEST_F(DevToolsTest, ThePinSwitchAlternatesOnAndOffOnALocalHost) {
    zxtest::TestHttpServer host;
    // A device that answers late: headless, the request is done by the end of the frame that
    // polls it, whatever the machine's speed.
    host.Route("/pin", zxtest::TestHttpServer::Late(200, "done"));
    // The address has to be set before the first click, which sends its request there.
    TogglePin::DeviceAddress() = host.Url("/pin");
    engine->LoadScene(kSpriteTestScene);
    auto& pin = Find<TogglePin>("TogglePin");
    for (size_t i = 0; i < 3; ++i) {
        const auto start = std::chrono::steady_clock::now();
        pin.Click();
        Frames(1);
        // The frame has to last about as long as the late answer, which shows that it waited for
        // the request to finish.
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(190));
        EXPECT_EQ(host.requests().size(), i + 1) << "seen in the frame after its click";
    }
    EXPECT_EQ(host.requests(),
              (std::vector<std::string>{"/pin?pin=ON1", "/pin?pin=OFF1", "/pin?pin=ON1"}));
    // After three clicks the index is 1 and not 3, so it alternates instead of counting up.
    EXPECT_EQ(pin.index, 1);
}

TEST_F(DevToolsTest, TheSpriteScreenShowsItsThreeSpritesAndTheTemplate) {
    engine->LoadScene(kSpriteTestScene);
    Frames(1);
    auto& test = Find<TestSpriteLoading>("TestSpriteLoading");
    // These comparisons rely on EnsureSprite giving the same sprite again when asked for the same
    // name.
    EXPECT_EQ(test.SpriteImage->sprite(), Art::EnsureSprite(*engine, "Coin"));
    EXPECT_EQ(test.SpriteMapImage->sprite(), Art::EnsureSprite(*engine, "Bomb"));
    EXPECT_EQ(test.SpriteResourcesImage->sprite(), Art::EnsureSprite(*engine, "Briefcase"));
    int copies = 0;
    // Looks at direct children only, and adds 1 for each that carries a LeaderboardRow.
    for (zx::Transform* child : test.transform().children())
        copies += child->gameObject().GetComponent<LeaderboardRow>() != nullptr;
    EXPECT_EQ(copies, 1) << "the template " << test.Template;
}

TEST_F(DevToolsTest, ReinstallingForgetsEveryKeyAndOpensTheIntro) {
    // An empty scene is enough here, as the test only checks that the button leads to one named
    // intro.
    engine->RegisterScene("intro", 4, [] {});
    engine->LoadScene(kVideoTestScene);
    Preferences::SetInt(Preferences::Keys::BestScore, 900);
    // A second key, written under a plain name, shows that the wipe covers more than the best
    // score.
    Preferences::SetString("currentCar", "zandrix.pv.001.rusty");
    Find<ReinstallGame>("ReinstallButton").OnClick();
    // The scene change is given a frame to take effect before the active scene is read.
    Frames(1);
    EXPECT_FALSE(Preferences::HasKey(Preferences::Keys::BestScore));
    EXPECT_FALSE(Preferences::HasKey("currentCar"));
    EXPECT_EQ(engine->activeScene()->name, "intro");
}

}  // namespace

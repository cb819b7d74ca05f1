/*
 * Checks the game manager's run mode, score, free-cash timer, score submission, object look-ups,
 * and its stopping, restarting and clearing of the road. A test prepares state through
 * preferences, engine objects or the mode itself, calls the manager, then reads the outcome from
 * return values, objects, the log, analytics events or the recording games service. Time-based
 * tests measure from the fixture's fixed Now(), so their numbers are exact. Several tests call a
 * getter repeatedly, because what it caches and when it looks again is part of what is checked.
 */
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "frame/FlagsHelper.h"
#include "frame/GameManager.h"
#include "frame/LeaderboardIds.h"
#include "frame/Preferences.h"
#include "frame/gm/GmFixture.h"
#include "road/PlayableVehicleLibrary.h"
#include "road/Road.h"
#include "road/pickups/BriefcaseSpawner.h"
#include "road/pickups/bombsSpawner.h"
#include "road/pickups/coinsSpawner.h"
#include "traffic/AutonomousVehicle.h"
#include "traffic/Barrier.h"
#include "traffic/CarSpawner.h"
#include "traffic/PlayerBustedPolice.h"
#include "traffic/TrainCrossing.h"

namespace {

using std::chrono::minutes;
using Zandrix::FlagsHelper;
using Zandrix::GameManager;
using Zandrix::GameplayMode;
using Zandrix::Preferences;
using Zandrix::TimeSpan;

// Adds nothing to GmTest; it only gives these tests a suite name of their own.
class GameManagerTest : public gmtest::GmTest {};

// The raw number pins the sum of the default flags, and the table then names flags that must be on
// or off within it, so both a renumbered flag and a changed default show up.
TEST_F(GameManagerTest, ANewProcessPlaysStoryRunsThatCostFuel) {
    EXPECT_EQ(static_cast<int>(GameManager::Mode()), 79764);
    struct Case {
        GameplayMode flag;
        bool on;
    };
    for (Case c : {Case{GameplayMode::StoryMode, true}, Case{GameplayMode::Arcade, false},
                   Case{GameplayMode::PlayingCostsFuel, true},
                   Case{GameplayMode::ShowContextualBombCounter, true},
                   Case{GameplayMode::SpawnCoins, false}, Case{GameplayMode::SpeedBasedScore, true},
                   Case{GameplayMode::HittingCarsIncreasesScore, false},
                   Case{GameplayMode::HittingCarsIncreasesCoins, true}})
        EXPECT_EQ(FlagsHelper::IsSet(GameManager::Mode(), c.flag), c.on)
            << static_cast<int>(c.flag);
    // A multi-bit member matches when any of its bits is set; None never does.
    EXPECT_FALSE(FlagsHelper::IsSet(GameManager::Mode(), GameplayMode::SingleHitKills));
    EXPECT_TRUE(FlagsHelper::IsSet(GameManager::Mode(), GameplayMode::MultiHit));
    EXPECT_FALSE(FlagsHelper::IsSet(GameManager::Mode(), GameplayMode::None));

    // The home menu's buttons flip only the story and arcade bits.
    GameManager::Mode() = (GameManager::Mode() & ~GameplayMode::StoryMode) | GameplayMode::Arcade;
    // 87956 is 79764 - 8192 + 16384: one bit goes, another comes, and the remaining flags must
    // survive both assignments.
    EXPECT_EQ(static_cast<int>(GameManager::Mode()), 87956);
    GameManager::Mode() = (GameManager::Mode() & ~GameplayMode::Arcade) | GameplayMode::StoryMode;
    EXPECT_EQ(static_cast<int>(GameManager::Mode()), 79764);

    EXPECT_FLOAT_EQ(GameManager::FixedDeltaTime(), 0.02f);
    EXPECT_FALSE(GameManager::AndroidUserLogged());
    // The whole score is the precise one with its fraction cut off: 12.99 gives 12, where rounding
    // would give 13.
    GameManager::PreciseScore() = 12.99f;
    EXPECT_EQ(GameManager::Score(), 12);
}

// From the first payment on, the cooldown is 3 to the power n - 1 minutes, so n = 4 gives 27 and n
// = 6 gives 243. The seventh would give 729 and is held at 360, as is the eighth. With no payment
// yet the wait is zero.
TEST_F(GameManagerTest, TheFreeCashCooldownGrowsWithEachPayment) {
    const int expected[] = {0, 1, 3, 9, 27, 81, 243, 360, 360};
    for (int n = 0; n <= 8; ++n) {
        Preferences::SetInt(Preferences::Keys::NumberOfCollectedCashGifts, n);
        EXPECT_EQ(GameManager::GetTimeNeededForFreeCashToExpire(), minutes(expected[n]))
            << "after " << n << " payments";
    }
}

// Time left is the cooldown minus the time since LAST_CASH_DATE. Of 27 minutes, a payment 20
// minutes ago leaves 7 and one 90 minutes ago leaves -63, so the result isn't clamped at zero.
// Cash is due from exactly zero on, which the 27-minute row pins.
TEST_F(GameManagerTest, TimeLeftCountsFromTheLastPayment) {
    Preferences::SetInt(Preferences::Keys::NumberOfCollectedCashGifts, 4);  // 27 minutes
    struct Case {
        int minutesAgo;
        TimeSpan left;
        bool due;
    };
    for (Case c : {Case{0, minutes(27), false}, Case{20, minutes(7), false},
                   Case{27, TimeSpan::zero(), true}, Case{90, minutes(-63), true}}) {
        Preferences::SetDate(Preferences::Keys::LAST_CASH_DATE, Now().AddMinutes(-c.minutesAgo));
        EXPECT_EQ(GameManager::GetTimeSpanLeftUntilFreeCash(), c.left) << c.minutesAgo;
        EXPECT_EQ(GameManager::IsFreeCashFreebieTime(), c.due) << c.minutesAgo;
    }
    // Thirty seconds short of the cooldown is not due yet.
    Preferences::SetDate(Preferences::Keys::LAST_CASH_DATE, Now().AddSeconds(-27 * 60 + 30));
    // The payment was 1590 of 1620 seconds ago, so 30 remain. Cutting the remainder to whole
    // minutes would give zero and make the cash look due.
    EXPECT_EQ(GameManager::GetTimeSpanLeftUntilFreeCash(), std::chrono::seconds(30));
    EXPECT_FALSE(GameManager::IsFreeCashFreebieTime());
    EXPECT_EQ(GameManager::GetNextFreeCashFreebieDateTime(), Now().AddSeconds(30));
    // None of the reads above may record an event while the stored date can be parsed.
    EXPECT_TRUE(analytics().events.empty());
}

// No date is stored here, and the getters treat that differently. The time left falls back to noon
// of the day before, giving 360 - 1200 = -840 minutes, while the next-date getter assumes now and
// records an error. The check for no events therefore has to come before that last call.
TEST_F(GameManagerTest, WithoutAPaymentTheFirstOneIsDueAtOnce) {
    // Noon of yesterday is 20 hours before 08:00: even the longest cooldown has run out.
    Preferences::SetInt(Preferences::Keys::NumberOfCollectedCashGifts, 8);
    EXPECT_EQ(GameManager::GetTimeSpanLeftUntilFreeCash(), minutes(360) - minutes(20 * 60));
    EXPECT_TRUE(GameManager::IsFreeCashFreebieTime());
    EXPECT_TRUE(analytics().events.empty()) << "an absent date is no error here";

    // The result is Now() itself with no cooldown added; adding the 360 minutes would give 14:00.
    EXPECT_EQ(GameManager::GetNextFreeCashFreebieDateTime(), Now());
    EXPECT_TRUE(analytics().HasError(zx::AnalyticsSeverity::Error,
                                     "Couldn't find last cash date - assuming it was now"));
}

// A stored text that can't be parsed counts as a payment at noon of 30 April. With three payments
// the time left is 9 - 1200 = -1191 minutes, and the next date is 12:09 on that day. Unlike an
// absent date, this is an error in both getters, and the event carries the bad text.
TEST_F(GameManagerTest, AnUnreadableLastPaymentFallsBackToNoonOfYesterdayInBothReads) {
    Preferences::SetInt(Preferences::Keys::NumberOfCollectedCashGifts, 3);  // 9 minutes
    Preferences::SetString(Preferences::Keys::LAST_CASH_DATE, "31/02/2026 noonish");
    const zx::DateTime noonYesterday = *zx::DateTime::FromParts(2026, 4, 30, 12, 0);

    EXPECT_EQ(GameManager::GetTimeSpanLeftUntilFreeCash(), minutes(9) - minutes(20 * 60));
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "Failed to parse last cash date."));
    EXPECT_TRUE(
        analytics().Has(zx::AnalyticsKind::Error,
                        "Failed to parse last cash date. LAST_CASH_DATE:31/02/2026 noonish"));

    // Both records are emptied so that the checks below can only be met by the second getter, and
    // so that the event count of one is its own.
    log.Clear();
    analytics().events.clear();
    EXPECT_EQ(GameManager::GetNextFreeCashFreebieDateTime(), noonYesterday.AddMinutes(9));
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "Failed to parse last cash date."));
    ASSERT_EQ(analytics().events.size(), 1u);
    EXPECT_EQ(analytics().events[0].severity, zx::AnalyticsSeverity::Error);
    EXPECT_EQ(analytics().events[0].name,
              "Failed to parse last cash date. LAST_CASH_DATE:31/02/2026 noonish");
}

// The submissions list keeps call order, so the indexes below check the order as well as the
// targets. A single report on Android reaches the service three times.
TEST_F(GameManagerTest, ANewBestScoreIsStoredAndSubmittedInOrder) {
    GameManager& manager = GameManager::Instance();
    manager.ReportHighscore(4321);
    EXPECT_EQ(Preferences::GetInt(Preferences::Keys::BestScore), 4321);
    ASSERT_EQ(games->submissions.size(), 3u);
    // The Android plug-in, the leaderboard service component, the engine's social platform.
    EXPECT_EQ(games->submissions[0].board, Zandrix::AndroidLeaderboardId);
    EXPECT_EQ(games->submissions[1].board, "leaderboard");
    EXPECT_EQ(games->submissions[2].board, Zandrix::AndroidLeaderboardId);
    for (const auto& s : games->submissions) {
        EXPECT_EQ(s.score, 4321);
        EXPECT_EQ(s.tag, "");
    }
    // The first and third submissions share board, score and tag; whether a callback was passed is
    // what tells them apart.
    EXPECT_FALSE(games->submissions[0].withCallback);
    EXPECT_TRUE(games->submissions[2].withCallback) << "a result callback that does nothing";
}

// Configure has to run before the report, since it installs a new recording service and points
// games at it. On iOS there are two submissions instead of three, and the first carries a tag,
// which is empty on Android.
TEST_F(GameManagerTest, OnIosTheGameCenterGetsTheScoreWithItsContext) {
    Configure(zx::PlatformIdentity::IOS);
    GameManager::Instance().ReportHighscore(77);
    ASSERT_EQ(games->submissions.size(), 2u);
    EXPECT_EQ(games->submissions[0].board, "leaderboard");
    EXPECT_EQ(games->submissions[0].tag, "17");
    EXPECT_EQ(games->submissions[1].board, Zandrix::AndroidLeaderboardId);
}

// A look-up that finds nothing isn't remembered, so the first road is found as soon as it exists.
// No frame runs between Destroy and the next call, so the cache must notice at once that its
// object is gone.
TEST_F(GameManagerTest, LookUpsAreCachedAndFoundAgainWhenTheirObjectIsGone) {
    GameManager& manager = GameManager::Instance();
    EXPECT_EQ(manager.Road(), nullptr);
    auto& first = engine->CreateObject("Road").AddComponent<Zandrix::Road>();
    EXPECT_EQ(manager.Road(), &first);
    engine->CreateObject("Road 2").AddComponent<Zandrix::Road>();
    EXPECT_EQ(manager.Road(), &first) << "the live cache wins";
    engine->Destroy(first.gameObject());
    Zandrix::Road* second = manager.Road();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->name(), "Road 2");
}

TEST_F(GameManagerTest, TheWorldStopsAndRestartsAroundAWreck) {
    GameManager& manager = GameManager::Instance();
    auto& road = engine->CreateObject("Road").AddComponent<Zandrix::Road>();
    auto& director = engine->CreateObject("CarSpawner").AddComponent<Zandrix::CarSpawner>();
    director.transform().SetPosition({0.0f, 10.0f, 0.0f});
    auto& coins = engine->CreateObject("Coins").AddComponent<Zandrix::coinsSpawner>();
    auto& bombs = engine->CreateObject("Bombs").AddComponent<Zandrix::bombsSpawner>();
    auto& briefcases = engine->CreateObject("Cases").AddComponent<Zandrix::BriefcaseSpawner>();
    briefcases.spawning = true;
    engine->CreateObject("A coin").tag = "Coin";
    engine->CreateObject("A bomb").tag = "Bomb";
    Frames(1);

    manager.StopMovement();
    EXPECT_FALSE(road.shouldMove);
    // Stopping lowers the spawner by 25.5, from 10 to -15.5. Restarting doesn't undo that step:
    // the spawner ends at 15, not back at 10.
    EXPECT_FLOAT_EQ(director.transform().position().y, 10.0f - 25.5f);
    EXPECT_TRUE(coins.gameover);
    EXPECT_TRUE(bombs.gameover);
    EXPECT_FALSE(briefcases.spawning);
    // No frame has passed since StopMovement, so a tag search must already miss the pickups when
    // it returns.
    EXPECT_EQ(engine->FindWithTag("Coin"), nullptr);
    EXPECT_EQ(engine->FindWithTag("Bomb"), nullptr);

    // Cleared by hand so that the check below proves StartMovement(true) turns it on, rather than
    // finding it still on.
    director.start = false;
    manager.StartMovement(true);
    EXPECT_TRUE(road.shouldMove);
    EXPECT_TRUE(director.start);
    EXPECT_EQ(director.transform().position(), (zx::Vec3{0.0f, 15.0f, 0.0f}));
    EXPECT_FALSE(coins.gameover);
    EXPECT_FALSE(bombs.gameover);
    EXPECT_TRUE(briefcases.spawning);
}

// Cars and busting police are destroyed, so a search by name finds nothing. Crossings, trains and
// barriers are only deactivated, so the references to them stay usable after the calls.
TEST_F(GameManagerTest, ClearingTheRoadRemovesTrafficAndSwitchesOffSetPieces) {
    GameManager& manager = GameManager::Instance();
    engine->CreateObject("Car").AddComponent<Zandrix::AutonomousVehicle>();
    engine->CreateObject("Busting").AddComponent<Zandrix::PlayerBustedPolice>();
    auto& crossing = engine->CreateObject("Crossing").AddComponent<Zandrix::TrainCrossing>();
    zx::GameObject& left = engine->CreateObject("Left train");
    zx::GameObject& right = engine->CreateObject("Right train");
    // The trains are separate objects, not children of the crossing, so switching off the crossing
    // alone would leave them active. DestroyAllTrains has to reach them through these two
    // pointers.
    crossing.LeftTrain = &left;
    crossing.RightTrain = &right;
    auto& barrier = engine->CreateObject("Barrier").AddComponent<Zandrix::Barrier>();

    manager.DestroyAllAutonomousVehicles();
    manager.DestroyAllTrains();
    manager.DestroyAllBarriers();
    EXPECT_EQ(engine->Find("Car"), nullptr);
    EXPECT_EQ(engine->Find("Busting"), nullptr);
    EXPECT_FALSE(crossing.gameObject().activeSelf());
    EXPECT_FALSE(left.activeSelf());
    EXPECT_FALSE(right.activeSelf());
    EXPECT_FALSE(barrier.gameObject().activeSelf());
}

// ActiveVehicle resolves the stored id and keeps the result. SetActiveVehicle(nullptr) drops it,
// so the next call reads the preference again; without that step a changed preference goes
// unnoticed.
TEST_F(GameManagerTest, TheActiveCarIsTheCurrentOneOrTheDefault) {
    GameManager& manager = GameManager::Instance();
    auto catalogue = std::make_shared<Zandrix::PlayableVehicleLibrary>();
    for (const char* id : {"zandrix.pv.001.starter", "zandrix.pv.002.racer"}) {
        Zandrix::PlayableVehicleData car;
        car.id = id;
        catalogue->PlayableVehicles.push_back(car);
    }
    manager.VehicleLibrary = catalogue;
    // An empty id and one that isn't in the catalogue both end at the starter car, so a stale
    // preference doesn't yield null.
    for (const char* stored : {"", "zandrix.pv.999.ghost"}) {
        Preferences::SetString(Preferences::Keys::CurrentCar, stored);
        manager.SetActiveVehicle(nullptr);
        ASSERT_NE(manager.ActiveVehicle(), nullptr);
        EXPECT_EQ(manager.ActiveVehicle()->id, "zandrix.pv.001.starter") << stored;
    }
    Preferences::SetString(Preferences::Keys::CurrentCar, "zandrix.pv.002.racer");
    EXPECT_EQ(manager.ActiveVehicle()->id, "zandrix.pv.001.starter") << "cached until replaced";
    manager.SetActiveVehicle(nullptr);
    EXPECT_EQ(manager.ActiveVehicle()->id, "zandrix.pv.002.racer");
}

// The fallback of 13.97 isn't kept: once a camera exists the height becomes 2 * 5 = 10. That value
// is kept, so the later size of 7 doesn't turn it into 14.
TEST_F(GameManagerTest, TheWorldScreenHeightIsTwiceTheCameraSize) {
    GameManager& manager = GameManager::Instance();
    EXPECT_FLOAT_EQ(manager.WorldScreenHeight(), 13.97f) << "no camera yet";
    auto& camera = engine->CreateObject("Main Camera").AddComponent<zx::Camera>();
    camera.orthographicSize = 5.0f;
    EXPECT_FLOAT_EQ(manager.WorldScreenHeight(), 10.0f);
    camera.orthographicSize = 7.0f;
    EXPECT_FLOAT_EQ(manager.WorldScreenHeight(), 10.0f) << "kept once known";
}

}  // namespace

// The pick-up spawners: their timers, the bomb cap, the tutorial's intervals, lanes that are
// taken, and the briefcase loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/Time.h"
#include "frame/Bus.h"
#include "progression/CollectItemJob.h"
#include "progression/JobManager.h"
#include "road/pickups/Briefcase.h"
#include "road/pickups/PickupFixture.h"

namespace {

using pickuptest::PickupFixture;

// Timers are driven by running frames at 60 a second, or set by hand to 0 to make a spawn due on
// the next frame. The spawners also answer to bus events, to GameManager and to the active job,
// and the tests check how each of these changes the timer or the loop. Coins, bombs and briefcases
// are counted in the world rather than through the spawners.
class SpawnerTest : public PickupFixture {
protected:
    // The road is held, so that what is spawned stays where it was placed.
    void SetUp() override {
        PickupFixture::SetUp();
        road->shouldMove = false;
        road->SpeedAsPercentOfScreenHeight = 0.0f;
    }

    /// Game times of the coins (or bombs) spawned over seconds; each is taken off the road at
    /// once so that nothing but the spawner decides.
    std::vector<float> SpawnTimes(const char* tag, float seconds) {
        std::vector<float> times;
        const float begin = zx::Time::time();
        // Rounded to the nearest frame, because a float product just under a whole number would
        // otherwise lose a frame: 1.5 s gives 90.5, cut to 90.
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            // Tagged returns its own list, so destroying the objects does not disturb the loop.
            for (zx::GameObject* o : Tagged(tag)) {
                times.push_back(zx::Time::time() - begin);
                engine->Destroy(*o);
            }
        }
        return times;
    }
};

TEST_F(SpawnerTest, TheFirstCoinComesOneSecondAfterStartThenEverySixToNineWholeSeconds) {
    coinSpawner->start = true;
    const std::vector<float> times = SpawnTimes("Coin", 200.0f);
    // Even if every gap were the longest, 9 s, the 199 s after the first coin hold 22 more, so 20
    // is a floor that no run of draws can miss.
    ASSERT_GE(times.size(), 20u);
    EXPECT_NEAR(times.front(), 1.0f, 1.5f / 60.0f);
    std::set<int> intervals;
    for (size_t i = 1; i < times.size(); ++i) {
        const float gap = times[i] - times[i - 1];
        // A gap is measured in frames and may be slightly off a whole second. One of 7.017 s
        // rounds to 7 and passes with 0.017 to spare against 0.025, while 7.5 s would fail.
        const int whole = static_cast<int>(std::lround(gap));
        EXPECT_NEAR(gap, static_cast<float>(whole), 1.5f / 60.0f);
        intervals.insert(whole);
    }
    EXPECT_EQ(intervals, (std::set<int>{6, 7, 8, 9})) << "never 10, never below 6";
    const zx::GameObject* last = nullptr;
    // SpawnTimes has removed the earlier coins, so the one forced here is the only one that can be
    // found.
    coinSpawner->timer = 0.0f;
    Frames(1);
    last = Tagged("Coin").front();
    EXPECT_FLOAT_EQ(last->transform().position().y, 15.0f) << "at the spawner's height";
}

TEST_F(SpawnerTest, ABombSpawnerAtTheCapForAMinuteSpawnsTheFrameAfterAUseThenWaitsAfresh) {
    car->InitializeBombs();
    ASSERT_GT(car->bombs, 0);
    bombSpawner->start = true;
    EXPECT_TRUE(SpawnTimes("Bomb", 60.0f).empty());
    // Even from the longest draw, 29, a minute of counting ends near -31.
    EXPECT_LT(bombSpawner->timer, -25.0f) << "the timer runs on below 0 at the cap";

    car->bombs -= 1;
    Frames(1);
    EXPECT_EQ(Tagged("Bomb").size(), 1u);
    // The draw replaces the timer and is not added to it: -31 plus 29 would still be below 0 and
    // spawn again at once. It also comes after the frame's countdown, or a draw of 20 would read
    // just under 20.
    EXPECT_GE(bombSpawner->timer, 20.0f);
    EXPECT_LE(bombSpawner->timer, 29.0f);
}

TEST_F(SpawnerTest, TheTutorialsEventsChangeTheBombIntervalNotTheRunningTimer) {
    struct Case {
        const char* event;
        std::set<int> draws;
    };
    const Case cases[] = {
        {"SetTutorialBomb", {1, 2}},
        {"SetTutorialBombPart2", {7, 8, 9}},
        {"TutorialFinsished", {20, 21, 22, 23, 24, 25, 26, 27, 28, 29}},
    };
    Zandrix::Bus& bus = Zandrix::Bus::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        // No interval contains 50, so a redraw made by the event itself could not go unnoticed.
        bombSpawner->timer = 50.0f;
        const std::string e = c.event;
        if (e == "SetTutorialBomb")
            bus.SetTutorialBomb();
        else if (e == "SetTutorialBombPart2")
            bus.SetTutorialBombPart2();
        else
            bus.TutorialFinsished();
        EXPECT_FLOAT_EQ(bombSpawner->timer, 50.0f);
        std::set<int> seen;
        for (int i = 0; i < 300; ++i) {
            // Drawing directly, without frames, keeps the countdown out of the values. For the
            // widest range of ten, equally likely values leave a given one out of 300 draws with a
            // chance of 0.9 to the 300th, practically zero.
            bombSpawner->updateTimeToSpawn();
            seen.insert(static_cast<int>(bombSpawner->timer));
        }
        EXPECT_EQ(seen, c.draws);
    }
}

TEST_F(SpawnerTest, AfterSetTutorialBombTheNextBombComesOneOrTwoSecondsLater) {
    Zandrix::Bus::Instance().SetTutorialBomb();
    bombSpawner->start = true;
    // The event leaves the running timer alone, so a new draw is needed for the short interval to
    // take effect.
    bombSpawner->updateTimeToSpawn();
    const float drawn = bombSpawner->timer;
    // The one after it comes a whole 1 or 2 s later still: half a second past the first
    // holds only that one, whatever the draws.
    const std::vector<float> times = SpawnTimes("Bomb", drawn + 0.5f);
    ASSERT_EQ(times.size(), 1u);
    EXPECT_NEAR(times.front(), drawn, 1.5f / 60.0f);
}

TEST_F(SpawnerTest, WithEveryLaneTakenABombIsRetriedEveryFrameWithAnErrorAndACoinWaitsAnInterval) {
    BlockLanes(true);
    bombSpawner->start = true;
    bombSpawner->timer = 0.0f;
    coinSpawner->start = true;
    coinSpawner->timer = 0.0f;
    Frames(3);
    EXPECT_EQ(Logged("Failing BombsSpawner Update - probably due to tutorial wreck"), 3);
    // A failed bomb keeps its expired timer, which is why three frames give three errors and why
    // the first free lane is used at once.
    EXPECT_LT(bombSpawner->timer, 0.0f);
    // The coin redraws although it failed. The shortest draw, 6, has lost two frames by now and
    // stands near 5.97.
    EXPECT_GE(coinSpawner->timer, 5.9f) << "the coin's next try comes after a new interval";
    EXPECT_TRUE(Tagged("Bomb").empty());
    EXPECT_TRUE(Tagged("Coin").empty());

    BlockLanes(false);
    Frames(1);
    EXPECT_EQ(Tagged("Bomb").size(), 1u) << "the first frame with a free lane";
}

TEST_F(SpawnerTest, StoppingClearsThePickUpsAndResumingSpawnsAtOnce) {
    coinSpawner->start = true;
    bombSpawner->start = true;
    coinSpawner->timer = bombSpawner->timer = 0.0f;
    Frames(1);
    ASSERT_EQ(Tagged("Coin").size(), 1u);
    ASSERT_EQ(Tagged("Bomb").size(), 1u);
    Zandrix::GameManager::Instance().StopMovement();
    EXPECT_TRUE(Tagged("Coin").empty());
    EXPECT_TRUE(Tagged("Bomb").empty());
    // Both timers expire while the spawners are stopped, so only the stop holds them back, and
    // Resume needs no new interval.
    coinSpawner->timer = bombSpawner->timer = 0.0f;
    Frames(30);
    EXPECT_TRUE(Tagged("Coin").empty());
    coinSpawner->Resume();
    bombSpawner->Resume();
    Frames(1);
    EXPECT_EQ(Tagged("Coin").size(), 1u);
    EXPECT_EQ(Tagged("Bomb").size(), 1u);
}

// The briefcase loop with a briefcase job that is started, and what happens during the first
// wait (4 to 8 s of game time).
class BriefcaseLoopTest : public SpawnerTest {
protected:
    std::shared_ptr<Zandrix::CollectItemJob> job;

    void StartBriefcaseJob() {
        job = std::make_shared<Zandrix::CollectItemJob>(10, 3, Zandrix::ItemType::Briefcase);
        Zandrix::JobManager::Instance().SetActiveJob(job);
        job->Start();
    }
    size_t Briefcases() const { return All<Zandrix::Briefcase>().size(); }
};

TEST_F(BriefcaseLoopTest, DuringTheWait) {
    enum class During { Nothing, JobEnds, StopSpawning, CoinJob };
    struct Case {
        const char* name;
        During during;
        size_t afterWait;
        size_t later;
    };
    const Case cases[] = {
        {"undisturbed: one every 4 to 8 s", During::Nothing, 1, 3},
        {"the job ends: the loop ends unspawned", During::JobEnds, 0, 0},
        {"a coin job instead: the loop ends", During::CoinJob, 0, 0},
        {"StopSpawning: this wait still spawns, then it polls", During::StopSpawning, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto* b : All<Zandrix::Briefcase>())
            engine->Destroy(b->gameObject());
        // Set before the job starts, because the first wait begins with it.
        briefcaseSpawner->MinimumSpawnDelay = 4.0f;
        briefcaseSpawner->MaximumSpawnDelay = 8.0f;
        StartBriefcaseJob();
        ASSERT_TRUE(briefcaseSpawner->spawning);
        // One second in, still inside the shortest possible wait of 4 s, so each disturbance
        // strikes during the first wait.
        Frames(60);
        if (c.during == During::JobEnds)
            Zandrix::JobManager::Instance().DisableJobs();
        if (c.during == During::CoinJob)
            Zandrix::JobManager::Instance().SetActiveJob(
                std::make_shared<Zandrix::CollectItemJob>(10, 3, Zandrix::ItemType::Coins));
        if (c.during == During::StopSpawning)
            briefcaseSpawner->StopSpawning();
        // Together with the first second this passes 8 s, the longest wait, and the two extra
        // frames absorb rounding to whole frames.
        Frames(7 * 60 + 2);
        EXPECT_EQ(Briefcases(), c.afterWait);
        if (c.during == During::JobEnds || c.during == During::CoinJob)
            Zandrix::JobManager::Instance().SetActiveJob(job);  // too late: the loop is over
        Frames(16 * 60 + 2);
        // By now 24 s have passed, enough for three waits of 8 s. Shorter draws fit in more, so
        // the undisturbed loop has only a lower bound, while the others must match exactly.
        if (c.later <= 1) {
            EXPECT_EQ(Briefcases(), c.later);
        } else {
            EXPECT_GE(Briefcases(), c.later);
        }
    }
}

TEST_F(BriefcaseLoopTest, WithNoFreeLaneItLogsAndTriesAfterTheNextWait) {
    BlockLanes(true);
    // Equal bounds take the chance out of the wait: the tries come about 1, 2 and 3 s after the
    // start.
    briefcaseSpawner->MinimumSpawnDelay = briefcaseSpawner->MaximumSpawnDelay = 1.0f;
    StartBriefcaseJob();
    Frames(60 + 2);
    EXPECT_EQ(Logged("Failed to find lane for briefcase"), 1);
    Frames(60);
    EXPECT_EQ(Logged("Failed to find lane for briefcase"), 2);
    BlockLanes(false);
    Frames(60);
    // The two failed tries are not made up for later; the third places a single briefcase.
    ASSERT_EQ(Briefcases(), 1u);
    const zx::Vec3 at = All<Zandrix::Briefcase>().front()->transform().position();
    EXPECT_FLOAT_EQ(at.y, 15.0f);
}

}  // namespace

/*
 * Runs a road in the engine frame by frame and checks how it lays chunks, how its speed climbs,
 * drops and lerps, and how it stops for a cutscene. Each test builds the scene and then lets one
 * frame run the road's start, so fields that the start reads, such as Horizon, Signs and
 * TutorialSpeedFactor, are written between the two. The start leaves the game in slow motion;
 * tests that need full speed set the time scale after it. Results are read back from the road's
 * fields, its child objects and the fixture's log.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "road/Road.h"
#include "road/RoadChunk.h"
#include "tests/road/RoadFixture.h"

namespace roadtest {
namespace {

using Zandrix::Road;
using Zandrix::RoadChunk;

// Half of the 13.97 screen height on each side of a camera at y 0, so the two constants are the
// world heights of the screen's edges.
constexpr float kScreenTop = 6.985f;
constexpr float kScreenBottom = -6.985f;

class RoadRun : public RoadFixture {
protected:
    Road* road = nullptr;

    // Returns void because the ASSERT macros only work in void functions. The road has not started
    // when this returns, so a test can still change its fields before the first frame.
    void BuildScene() {
        road = &Zandrix::BuildRoad(*engine);
        ASSERT_NE(engine->Instantiate(Zandrix::RoadTemplateNames::DespawnColliders), nullptr);
    }

    // Keeps the order of the road's children and skips those that are not chunks, such as a
    // bridge. The tests take the front as the lowest chunk and the back as the latest one laid, so
    // the order matters.
    std::vector<RoadChunk*> Chunks() const {
        std::vector<RoadChunk*> out;
        for (zx::Transform* child : road->transform().children())
            if (auto* c = child->gameObject().GetComponent<RoadChunk>())
                out.push_back(c);
        return out;
    }
};

TEST_F(RoadRun, SixtySecondsLayChunksWithoutGapsAndKeepTheirNumberBounded) {
    BuildScene();
    Frames(1);
    const float length = road->initialOffset;
    ASSERT_NEAR(length, 6.985f, 1e-3f);  // half a screen a chunk
    NormalTime();
    // Before this flag is set the speed does not rise, so the climb to the cap is timed from here.
    road->started = true;

    size_t most = 0;
    float laidBefore = road->totalGeneratedLength;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        Frames(1);
        const auto chunks = Chunks();
        ASSERT_FALSE(chunks.empty());
        most = std::max(most, chunks.size());
        for (size_t i = 1; i < chunks.size(); ++i)
            ASSERT_NEAR(chunks[i]->transform().localPosition().y -
                            chunks[i - 1]->transform().localPosition().y,
                        length, 1e-3f)
                << "gap between chunks at frame " << frame;
        if (frame > 10) {
            // The screen is covered: the lowest chunk starts below its bottom edge, the laid
            // road reaches above its top.
            ASSERT_LE(chunks.front()->transform().position().y, kScreenBottom + 1e-3f);
            ASSERT_GE(road->transform().position().y + road->totalGeneratedLength, kScreenTop);
        }
        // At most one chunk a physics step: at 60 frames a second and 50 steps, one a frame.
        ASSERT_LE(road->totalGeneratedLength - laidBefore, length + 1e-3f);
        laidBefore = road->totalGeneratedLength;
    }
    // The run covers 0.8, 0.9, 1.0 and 1.1 screens a second for about 10 s each, then 1.2 for 20
    // s: some 62 screens, or 124 chunks of half a screen. A count of at most five therefore shows
    // that passed chunks are removed.
    EXPECT_LE(most, 5u);
    // 60 s climbing from 0.8 to the cap of 1.2 screens a second: well over a hundred chunks.
    EXPECT_GT(road->totalGeneratedLength / length, 100.0f);
    EXPECT_FLOAT_EQ(road->SpeedAsPercentOfScreenHeight, 1.2f);
}

// A horizon of 20 chunk lengths leaves more road missing than the first frame lays, so the
// shortfall outlasts all three steps and the count shows the pace: one chunk a step, with no burst
// to catch up.
TEST_F(RoadRun, ARoadThatNeedsSeveralChunksLaysOneEachPhysicsStep) {
    BuildScene();
    road->Horizon = 20.0f * 6.985f;
    Frames(1);  // start; then slow motion: one 0.002 s step per 0.02 s frame
    const size_t laid = Chunks().size();
    for (size_t steps = 1; steps <= 3; ++steps) {
        engine->RunFrames(1, 0.02f);
        EXPECT_EQ(Chunks().size(), laid + steps);
    }
}

// Both requests come before another chunk is laid, so the second name replaces the first and
// Special A never appears. One chunk uses the request up: specialChunk is empty afterwards and
// ordinary chunks follow.
TEST_F(RoadRun, ASpecialChunkReplacesTheOrdinaryOneOnceAndTheLatestWins) {
    engine->RegisterTemplate("Special A", [](zx::GameObject& root) {
        root.AddComponent<RoadChunk>().RoadChunkSprite =
            RoadChunk::TemplateSprite(Zandrix::RoadTemplateNames::RoadChunk);
    });
    engine->RegisterTemplate("Special B", [](zx::GameObject& root) {
        root.AddComponent<RoadChunk>().RoadChunkSprite =
            RoadChunk::TemplateSprite(Zandrix::RoadTemplateNames::RoadChunk);
    });
    BuildScene();
    Frames(1);
    road->SpawnSpecialChunk("Special A");
    road->SpawnSpecialChunk("Special B");
    NormalTime();
    // 1.5 s at 0.8 screens a second is 1.2 screens, or 2.4 chunk lengths: enough to need new road,
    // yet short enough for the special chunk to be still there when counted.
    Frames(90);
    int a = 0, b = 0;
    for (RoadChunk* c : Chunks()) {
        // Matching the prefix allows for a suffix on a copy's name; the bool adds 0 or 1.
        a += c->name().starts_with("Special A");
        b += c->name().starts_with("Special B");
    }
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_TRUE(road->specialChunk.empty());
}

// The bare chunk has no sprite to take a length from. Counted as zero it would not advance the
// road, and the next chunk would land on the same spot, so it has to count as an ordinary length
// of 6.985.
TEST_F(RoadRun, AChunkOfNoLengthCountsOneChunkLengthAndIsReported) {
    engine->RegisterTemplate("Bare", [](zx::GameObject& root) { root.AddComponent<RoadChunk>(); });
    BuildScene();
    Frames(1);
    const float length = road->initialOffset;
    road->SpawnSpecialChunk("Bare");
    NormalTime();
    road->started = true;
    float laidBefore = road->totalGeneratedLength;
    for (int frame = 0; frame < 90; ++frame) {
        Frames(1);
        const float laid = road->totalGeneratedLength - laidBefore;
        ASSERT_TRUE(laid == 0.0f || std::fabs(laid - length) < 1e-3f)
            << "laid " << laid << " at frame " << frame;
        laidBefore = road->totalGeneratedLength;
    }
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "has no length"));
    const auto chunks = Chunks();
    ASSERT_GE(chunks.size(), 2u);
    for (size_t i = 1; i < chunks.size(); ++i)
        EXPECT_NEAR(
            chunks[i]->transform().localPosition().y - chunks[i - 1]->transform().localPosition().y,
            length, 1e-3f);
}

TEST_F(RoadRun, BigThingsSitHalfAChunkBelowTheTopAndNearerTheCamera) {
    engine->RegisterTemplate("Bridge", [](zx::GameObject&) {});
    BuildScene();
    Frames(1);
    zx::GameObject* bridge = road->InstantiateBigThingFromPrefab("Bridge", 7.5f);
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(bridge->transform().parent(), &road->transform());
    const zx::Vec3 p = bridge->transform().localPosition();
    // Half of 6.985 puts the bridge 3.4925 below the end of the laid road. The distance 7.5
    // becomes z -7.5, toward the camera at z -10.
    EXPECT_NEAR(p.y, road->totalGeneratedLength - road->initialOffset / 2.0f, 1e-4f);
    EXPECT_FLOAT_EQ(p.z, -7.5f);
    EXPECT_EQ(road->GetLastChunk(), Chunks().back());
}

// The run speed over a whole run, step by step: each row acts, lets game time pass, and
// reads the speed (screen heights per second).
TEST_F(RoadRun, SpeedRulesOverARun) {
    BuildScene();
    Frames(1);
    EXPECT_FLOAT_EQ(zx::Time::timeScale(), 0.1f);
    EXPECT_FLOAT_EQ(zx::Time::fixedDeltaTime(), 0.002f);
    EXPECT_FLOAT_EQ(road->SpeedAsPercentOfScreenHeight, 0.8f);
    EXPECT_NEAR(road->ScreenHeight, 13.97f, 1e-4f);

    struct Row {
        const char* what;
        std::function<void()> act;
        float seconds;  // game time after the act
        float speed;
    };
    bool posted = false;
    // The rows share one road, and each starts from the speed, timer and flags that the row before
    // it left, so a row cannot be moved or dropped without checking those after it.
    const std::vector<Row> rows = {
        {"pregame: no rise however long", [] {}, 12.0f, 0.8f},
        {"first touch",
         [&] {
             road->started = true;
             NormalTime();
         },
         0.0f, 0.8f},
        {"first step after 10 s", [] {}, 10.05f, 0.9f},
        {"second step", [] {}, 10.0f, 1.0f},
        {"third", [] {}, 10.0f, 1.1f},
        {"up to the cap", [] {}, 10.0f, 1.2f},
        {"stays at the cap", [] {}, 10.0f, 1.2f},
        {"a hit", [&] { road->reduceSpeed(0.3f); }, 0.0f, 0.9f},
        {"a huge hit stops at the minimum", [&] { road->reduceSpeed(5.0f); }, 0.0f, 0.6f},
        {"climb back", [&] { road->SetCollisionSpeed(1.0f); }, 0.0f, 1.0f},
        {"speeder on: half-way after 1.5 s", [&] { road->SetSpeederMode(true, 30.0f); }, 1.5f,
         1.1f},
        {"speeder reaches its maximum", [] {}, 1.6f, 1.2f},
        {"speeder holds the periodic increase", [&] { road->SetCollisionSpeed(1.0f); }, 12.0f,
         1.0f},
        {"speeder off lerps back up and releases", [&] { road->SetSpeederMode(false, 4.0f); }, 1.0f,
         1.2f},
        {"above the cap falls at the next step",
         [&] {
             // The cap does not limit a speed set this way, so 1.5 stands until the next periodic
             // step. The timer of 0.05 s makes that step fall within the row's 0.1 s, and it
             // brings the speed down to 1.2.
             road->SetCollisionSpeed(1.5f);
             road->timerForIncreasingSpeed = 0.05f;
         },
         0.1f, 1.2f},
        {"pause drops by one, not below the minimum", [&] { road->pauseMovement(); }, 0.0f, 0.6f},
        {"paused: the held road keeps its speed", [&] { road->shouldMove = false; }, 1.0f, 0.6f},
        {"continue: a held road stands", [&] { road->continueMovement(); }, 0.1f, 0.0f},
        {"moving again",
         [&] {
             // Continuing while the road was held left the speed at 0, so the flag and the speed
             // both have to be set again.
             road->shouldMove = true;
             road->SetCollisionSpeed(1.0f);
         },
         0.0f, 1.0f},
        {"cutscene stop", [&] { road->ProgressivellyStopForCutscene([&] { posted = true; }); },
         1.0f, 0.0f},
        {"after the cutscene stop hits change nothing",
         [&] {
             road->reduceSpeed(0.1f);
             road->SetCollisionSpeed(1.0f);
         },
         5.0f, 0.0f},
    };
    for (const Row& row : rows) {
        // The act goes first because it may change the time scale from which GameSeconds works out
        // its frames: 12 s take 7200 frames at scale 0.1 but 720 at scale 1. A row of 0 s reads
        // the speed before another frame runs.
        row.act();
        if (row.seconds > 0.0f)
            GameSeconds(row.seconds);
        EXPECT_NEAR(road->SpeedAsPercentOfScreenHeight, row.speed, 0.011f) << row.what;
    }
    EXPECT_TRUE(posted);
    EXPECT_FALSE(road->SpeederMode);
    EXPECT_FALSE(road->lerpingSpeed);
    EXPECT_TRUE(road->stoppingDueToCutscene());
}

TEST_F(RoadRun, ATimerThatRanOutDuringALerpFiresOnTheFirstFrameAfterIt) {
    BuildScene();
    Frames(1);
    NormalTime();
    road->started = true;
    road->SetSpeederMode(true, 0.0f);  // to 1.2, holding the increase
    // The timer starts at 10 s and goes on counting while the increase is held, so after 12 s it
    // stands near -2 without having fired.
    GameSeconds(12.0f);
    EXPECT_LT(road->timerForIncreasingSpeed, 0.0f);
    road->SetCollisionSpeed(0.9f);
    road->lerpingSpeed = false;
    // The overdue step gives 0.9 + 0.1 = 1.0. The timer then restarts at the full 10 s; the
    // overrun of about 2 s is not carried over.
    Frames(1);
    EXPECT_NEAR(road->SpeedAsPercentOfScreenHeight, 1.0f, 1e-5f);
    EXPECT_NEAR(road->timerForIncreasingSpeed, 10.0f, 1e-5f);
}

// The fixture marks the tutorial as finished, so the flag is cleared before the road's start reads
// it. 0.8 * 0.5 = 0.4 is below the minimum of 0.6, which shows that the minimum does not apply to
// the starting speed.
TEST_F(RoadRun, TheTutorialScalesTheStartingSpeed) {
    Zandrix::Preferences::SetBool(Zandrix::Preferences::Keys::IsTutorialFinished, false);
    BuildScene();
    road->TutorialSpeedFactor = 0.5f;
    Frames(1);
    EXPECT_FLOAT_EQ(road->SpeedAsPercentOfScreenHeight, 0.4f);
}

TEST_F(RoadRun, TheCutsceneStopHalvesAtHalfTimeAndWarnsWhenAskedTwice) {
    BuildScene();
    Frames(1);
    zx::Time::SetTimeScale(1.0f);
    // A fixed step equal to the frame time gives one physics step a frame, so elapsed time can be
    // counted in frames: 10 frames are 0.125 s, half of the 0.25 s stop, and 21 frames are just
    // past its end.
    zx::Time::SetFixedDeltaTime(0.0125f);
    road->SetCollisionSpeed(1.0f);
    int posts = 0;
    road->ProgressivellyStopForCutscene([&] { ++posts; });
    EXPECT_FALSE(road->shouldMove);
    engine->RunFrames(10, 0.0125f);  // one step a frame: 0.125 s
    EXPECT_NEAR(road->SpeedAsPercentOfScreenHeight, 0.5f, 1e-3f);
    engine->RunFrames(11, 0.0125f);
    EXPECT_FLOAT_EQ(road->SpeedAsPercentOfScreenHeight, 0.0f);
    // The second call warns and its callback is dropped, while the first callback still runs once.
    // The 170 frames after it, about 2.1 s, leave time for that.
    road->ProgressivellyStopForCutscene([&] { ++posts; });
    EXPECT_TRUE(log.Contains(zx::LogLevel::Warning, "Already stopping due to cutscene"));
    engine->RunFrames(170, 0.0125f);
    EXPECT_EQ(posts, 1);
}

TEST_F(RoadRun, TheRoadStartPlacesTheSignsAndBeginsInSlowMotion) {
    zx::GameObject& signs = engine->CreateObject("Signs");
    signs.transform().SetPosition({1.5f, -3.0f, 2.0f});
    BuildScene();
    road->Signs = &signs;
    Frames(1);
    // Only y is replaced, by 20; x and z keep the values the signs had before the start.
    EXPECT_EQ(signs.transform().position(), zx::Vec3(1.5f, 20.0f, 2.0f));
    EXPECT_FALSE(road->started);
    EXPECT_TRUE(road->shouldMove);
    EXPECT_FLOAT_EQ(road->timerForIncreasingSpeed, 10.0f);
}

}  // namespace
}  // namespace roadtest

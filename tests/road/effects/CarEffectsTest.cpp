// The car effects on small fixtures: skid marks, the smoothed trail and the followers.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/Bus.h"
#include "frame/GameManager.h"
#include "road/Road.h"
#include "road/effects/CarFollower.h"
#include "road/effects/InstantiateSandCloudFollowerOnWake.h"
#include "road/effects/ManualTrail.h"
#include "road/effects/SkidMarksMovmentTest.h"
#include "road/effects/SkidMarksTest.h"
#include "road/effects/VehicleFollower.h"
#include "support/EngineTest.h"

namespace {

using Zandrix::SkidMarksMovmentTest;
using Zandrix::SkidMarksTest;

// The fixed step shrinks with the time scale, so a frame holds the same number of physics steps at
// either speed: 0.02 s at scale 1 and 0.002 s at scale 0.1.
void SetScale(float scale) {
    zx::Time::SetTimeScale(scale);
    zx::Time::SetFixedDeltaTime(0.02f * scale);
}

// A skid-mark emitter on a bare road that scrolls at one screen height a second.
class SkidMarksFixture : public zxtest::EngineTest {
protected:
    Zandrix::Road* road = nullptr;
    SkidMarksTest* emitter = nullptr;

    void SetUp() override {
        // Both components are needed: the tests find marks by the movement component and read
        // their fade from the renderer's colour.
        engine->RegisterTemplate("Mark", [](zx::GameObject& root) {
            root.AddComponent<zx::SpriteRenderer>();
            root.AddComponent<SkidMarksMovmentTest>();
        });
        road = &engine->CreateObject("Road").AddComponent<Zandrix::Road>();
        Zandrix::GameManager::Instance().SetRoad(road);
        zx::GameObject& corner = engine->CreateObject("Corner");
        corner.transform().SetPosition({1.0f, -3.0f, 0.0f});
        corner.transform().SetRotation(10.0f);
        emitter = &corner.AddComponent<SkidMarksTest>();
        emitter->SkidMark = "Mark";
        // The road's start sets the time scale, speed and timer itself, so this frame has to come
        // before the values below or they would be overwritten.
        Frames(1);
        SetScale(1.0f);
        road->SpeedAsPercentOfScreenHeight = 1.0f;
        // Far longer than any test here, so no periodic increase changes the scroll speed midway.
        road->timerForIncreasingSpeed = 1000.0f;
    }
    // The tests rely on the marks coming in the order they were laid: the last entry is the
    // newest.
    std::vector<SkidMarksMovmentTest*> Marks() const {
        return engine->FindAllOfType<SkidMarksMovmentTest>();
    }
    static float Alpha(const SkidMarksMovmentTest* mark) {
        return mark->GetComponent<zx::SpriteRenderer>()->color.a;
    }
    // Runs frames until this much game time has passed.
    void GameSeconds(float seconds) {
        // Game time is added up from frame times, so the small margin below keeps a rounding error
        // from costing one more frame.
        const float end = zx::Time::time() + seconds;
        while (zx::Time::time() < end - 1e-4f)
            Frames(1);
    }
};

TEST_F(SkidMarksFixture, OneMarkEveryHundredthOfTwoSecondsAtFullSpeedAndInSlowMotion) {
    for (float scale : {1.0f, 0.1f}) {
        SCOPED_TRACE(scale);
        SetScale(scale);
        for (auto* m : Marks())
            zx::Destroy(m->gameObject());
        // Lets the destruction take effect, so marks of the previous round are not counted in this
        // one.
        Frames(1);
        emitter->StartSkidMarks(1.0f);
        // 1.2 s is past the end of the 1 s emission but short of a mark's life of 2 s, so all of
        // its marks are still there: 1 / 0.02 = 50.
        GameSeconds(1.2f);
        EXPECT_NEAR(static_cast<int>(Marks().size()), 50, 1);
        const auto marks = Marks();
        ASSERT_FALSE(marks.empty());
        // The emitter is turned by 10 degrees and a mark by 90 more, which gives 100.
        EXPECT_FLOAT_EQ(marks.front()->transform().rotation(), 100.0f) << "turned a quarter more";
        EXPECT_FLOAT_EQ(marks.front()->transform().position().z, 0.1f);
    }
}

TEST_F(SkidMarksFixture, ALongEmissionFadesInAndOutThenLaysInvisibleMarks) {
    emitter->StartSkidMarks(2.0f);
    std::vector<float> alphas;
    for (int frame = 0; frame < 150; ++frame) {
        // A mark lives as long as this emission lasts, so none disappears while others are being
        // laid and a higher count means a new mark. Frames of 1/60 s are shorter than the 0.02 s
        // spacing, so a frame adds one at most.
        const size_t before = Marks().size();
        Frames(1);
        const auto marks = Marks();
        if (marks.size() > before)
            alphas.push_back(Alpha(marks.back()));
    }
    ASSERT_NEAR(static_cast<int>(alphas.size()), 100, 1) << "marks for 2 s";
    // The fade spans one second however long the emission is: alpha is twice the elapsed time up
    // to 0.5 s, then falls back to 0. The first mark, at 0.02 s, gets about 0.04.
    EXPECT_LT(alphas.front(), 0.05f);
    EXPECT_NEAR(*std::max_element(alphas.begin(), alphas.end()), 1.0f, 0.03f);
    // At 0.02 s a mark, index 51 is laid at about 1.04 s, just after the fade has ended.
    for (size_t i = 51; i < alphas.size(); ++i)
        EXPECT_EQ(alphas[i], 0.0f) << "after the first second, mark " << i;
    EXPECT_LE(emitter->timeUntilStop, 0.0f);
}

TEST_F(SkidMarksFixture, ASideCollisionRestartsTheEmissionAndItsFade) {
    emitter->StartSkidMarks(1.0f);
    GameSeconds(0.3f);
    Zandrix::Bus::Instance().CarSideCollision();
    EXPECT_FLOAT_EQ(emitter->timeUntilStop, 1.0f);
    const size_t before = Marks().size();
    // Two frames are 0.033 s, enough for the next mark at 0.02 s. Its index is the old count,
    // because new marks are added at the end. Without the restart its alpha would be above 0.6
    // instead of 0.04.
    Frames(2);
    const auto marks = Marks();
    ASSERT_GT(marks.size(), before);
    EXPECT_NEAR(Alpha(marks[before]), 2.0f * 0.02f, 1e-4f) << "twice the time since the restart";
}

TEST_F(SkidMarksFixture, MarksScrollWithTheRoadStopWithItAndLiveTwoSeconds) {
    struct Row {
        const char* name;
        std::function<void()> stop;
    };
    const Row rows[] = {{"held", [&] { road->shouldMove = false; }},
                        {"paused", [&] { road->continueScreen = true; }}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The row before left the road stopped, so each row first sets it moving again.
        road->shouldMove = true;
        road->continueScreen = false;
        road->SpeedAsPercentOfScreenHeight = 1.0f;
        // Shorter than the 0.02 s between marks, so exactly one mark is laid.
        emitter->StartSkidMarks(0.01f);
        Frames(2);
        ASSERT_EQ(Marks().size(), 1u);
        SkidMarksMovmentTest* mark = Marks().front();
        const float y0 = mark->transform().position().y;
        GameSeconds(0.5f);
        const float moved = y0 - mark->transform().position().y;
        EXPECT_NEAR(moved, 0.5f * SkidMarksMovmentTest::Speed, 0.3f) << "keeps pace with the road";
        row.stop();
        const float held = mark->transform().position().y;
        // The mark's age runs on while the road stands. It is still there about 1.5 s after it was
        // laid, and the 0.55 s that follow take it past 2 s.
        GameSeconds(1.0f);
        ASSERT_EQ(Marks().size(), 1u);
        EXPECT_FLOAT_EQ(mark->transform().position().y, held);
        GameSeconds(0.55f);
        EXPECT_TRUE(Marks().empty()) << "gone 2 s after it was laid";
    }
}

// The smoothed trail.
class TrailFixture : public zxtest::EngineTest {
protected:
    Zandrix::ManualTrail* trail = nullptr;
    zx::LineRenderer* line = nullptr;

    // The settings have to be in place before the frame at the end, in which the trail starts: it
    // puts the full spacing away in savedOffset and begins with an offset of 0.
    void Make(int resolution, float fullSpacing) {
        zx::GameObject& o = engine->CreateObject("Trail");
        o.transform().SetPosition({1.0f, 2.0f, 0.0f});
        line = &o.AddComponent<zx::LineRenderer>();
        trail = &o.AddComponent<Zandrix::ManualTrail>();
        trail->trailResolution = resolution;
        trail->offset = fullSpacing;
        trail->lagTime = 0.04f;
        Frames(1);
    }
};

TEST_F(TrailFixture, OnePointSitsOnTheObjectAndNoneDrawsNothing) {
    // With one point there is no predecessor to chase, so it sits exactly on the object without
    // lag; with none the line must be empty.
    for (int resolution : {1, 0}) {
        SCOPED_TRACE(resolution);
        Make(resolution, -0.3f);
        trail->transform().SetPosition({-2.0f, 0.5f, 0.0f});
        Frames(3);
        ASSERT_EQ(line->positionCount(), resolution);
        if (resolution == 1) {
            EXPECT_EQ(line->GetPosition(0), zx::Vec3(-2.0f, 0.5f, 0.0f));
        }
        zx::Destroy(trail->gameObject());
    }
}

TEST_F(TrailFixture, EachPointChasesWhereItsPredecessorGotThisFrame) {
    Make(4, -0.3f);
    EXPECT_FLOAT_EQ(trail->savedOffset, -0.3f);
    EXPECT_FLOAT_EQ(trail->offset, 0.0f);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(line->GetPosition(i), zx::Vec3(1.0f, 2.0f, 0.0f)) << "all on the object";
    trail->transform().SetPosition({3.0f, 2.0f, 0.0f});
    Frames(1);
    // In index order the last point already moves in the first frame after the jump.
    for (int i = 1; i < 4; ++i) {
        EXPECT_GT(line->GetPosition(i).x, 1.0f) << i;
        EXPECT_LT(line->GetPosition(i).x, line->GetPosition(i - 1).x) << i;
    }
    // One second is 25 times the lag time of 0.04 s, so even the last point of the chain has
    // caught up.
    Frames(60);
    EXPECT_NEAR(line->GetPosition(3).x, 3.0f, 1e-3f) << "settles on the object";
}

TEST_F(TrailFixture, GrowingOpensTheSpacingInHalfASecondAndShrinkingClosesIt) {
    Make(3, -0.3f);
    trail->ChangeDirection(1.0f);
    Frames(15);
    // The spacing opens by 0.3 in 0.5 s, so 15 frames, or 0.25 s, reach -0.15. The tolerance is
    // just over one frame's change of 0.01.
    EXPECT_NEAR(trail->offset, -0.15f, 0.011f);
    Frames(30);
    EXPECT_FLOAT_EQ(trail->offset, -0.3f);
    // Point 2 is two spacings from the object: 2 * -0.3 = -0.6.
    EXPECT_NEAR(line->GetPosition(2).y, 2.0f - 0.6f, 0.01f) << "spread along the object's down";
    trail->ChangeDirection(-1.0f);
    // Half a second is 30 frames; the extra one shows that the offset stops at 0 and does not pass
    // it.
    Frames(31);
    EXPECT_FLOAT_EQ(trail->offset, 0.0f);
}

// The cases are an ordinary frame, a step of 0.5 s that is over twelve times the lag time, and a
// start speed of 100 that would carry the point 1.67 units in one frame, past the target at 1.
TEST(SmoothDampTest, ArrivesWithoutOvershootWhateverTheStep) {
    struct Row {
        float dt, startSpeed;
    };
    for (Row row : {Row{1.0f / 60.0f, 0.0f}, Row{0.5f, 0.0f}, Row{1.0f / 60.0f, 100.0f}}) {
        SCOPED_TRACE(row.startSpeed);
        const float dt = row.dt;
        // The velocity is updated by each call and read by the next, so it has to outlive the
        // loop's single steps.
        zx::Vec3 p, v{row.startSpeed, 0.0f, 0.0f};
        float highest = 0.0f;
        for (int i = 0; i < static_cast<int>(1.0f / dt); ++i) {
            p = zx::math::SmoothDamp(p, {1.0f, 0.0f, 0.0f}, v, 0.04f, dt);
            highest = std::max(highest, p.x);
        }
        EXPECT_LE(highest, 1.0f);
        EXPECT_NEAR(p.x, 1.0f, 1e-3f);
    }
}

// The followers.
class FollowerFixture : public zxtest::EngineTest {};

TEST_F(FollowerFixture, ACarFollowerWaitsForACarThenKeepsItsOffset) {
    zx::GameObject& o = engine->CreateObject("Follower");
    o.transform().SetPosition({5.0f, 5.0f, 0.0f});
    auto& follower = o.AddComponent<Zandrix::CarFollower>();
    follower.YAdd = 1.0f;
    Frames(3);
    EXPECT_EQ(o.transform().position(), zx::Vec3(5.0f, 5.0f, 0.0f)) << "stays put without a car";
    // The car comes after the follower has started, so the follower has to go on looking for one.
    zx::GameObject& car = engine->CreateObject("Car");
    car.tag = "Car";
    car.transform().SetPosition({-1.0f, 0.0f, 0.0f});
    car.transform().SetRotation(40.0f);
    Frames(2);
    // The offset is added in world space: (-1, 0) plus 1 in y is (-1, 1), although the car is
    // turned by 40 degrees. The follower does not take on that turn.
    EXPECT_EQ(o.transform().position(), zx::Vec3(-1.0f, 1.0f, 0.0f));
    EXPECT_FLOAT_EQ(o.transform().rotation(), 0.0f);
}

TEST_F(FollowerFixture, TheSandCloudLivesWhileItsMakerIsEnabledAndOnlyOneMakerCounts) {
    zx::GameObject& model = engine->CreateObject("SandCloud");
    auto& follower = model.AddComponent<Zandrix::VehicleFollower>();
    model.SetActive(false);
    zx::GameObject& anchor = engine->CreateObject("Anchor");
    // The copy is made when the maker wakes, so the anchor stays inactive until the model to copy
    // has been set. That is also why the copy can be checked below before any frame has run.
    anchor.SetActive(false);
    anchor.AddComponent<Zandrix::InstantiateSandCloudFollowerOnWake>().VehicleFollower = &follower;
    anchor.transform().SetPosition({2.0f, -1.0f, 0.0f});
    anchor.SetActive(true);
    auto* maker = anchor.GetComponent<Zandrix::InstantiateSandCloudFollowerOnWake>();
    ASSERT_TRUE(maker->instantiatedObject);
    zx::GameObject* cloud = maker->instantiatedObject.Get();
    anchor.transform().SetPosition({3.0f, -1.0f, 0.0f});
    anchor.transform().SetRotation(30.0f);
    Frames(1);
    EXPECT_EQ(cloud->transform().position(), zx::Vec3(3.0f, -1.0f, 0.0f));
    EXPECT_FLOAT_EQ(cloud->transform().rotation(), 0.0f);

    zx::GameObject& second = engine->CreateObject("SecondAnchor");
    // This maker has no model set. It removes its own component because the first maker is still
    // active.
    second.AddComponent<Zandrix::InstantiateSandCloudFollowerOnWake>();
    Frames(1);
    EXPECT_EQ(second.GetComponent<Zandrix::InstantiateSandCloudFollowerOnWake>(), nullptr);

    anchor.SetActive(false);
    Frames(1);
    // The search includes inactive objects, so the one follower left is the inactive model itself.
    EXPECT_EQ(engine->FindAllOfType<Zandrix::VehicleFollower>(true).size(), 1u)
        << "the copy went with its maker";
}

}  // namespace

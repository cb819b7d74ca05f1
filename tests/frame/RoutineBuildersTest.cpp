/*
 * Starts delayed actions and tweens on a component, runs the test engine frame by frame, and
 * checks in which frame they act and which values they deliver. The parameterized fixture turns
 * seconds into an expected frame count at its time scale and compares that with the frame in which
 * a routine acted or ended. Callbacks report through counters and vectors they capture by
 * reference, so a routine must have ended or been stopped before such a local dies while frames
 * still run. The other fixtures cover the owner guard of delayed actions, the edge values of
 * tweens, and waits of an exact number of frames.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "frame/CoroutineHelper.h"
#include "frame/Extensions.h"
#include "support/EngineTest.h"

namespace {

using Zandrix::CoroutineHelper;
using Zandrix::Extensions;
using E = Zandrix::MathUtils::Easer::Equations;

constexpr float kFrame = 1.0f / 16;  // real seconds per frame
constexpr int kHorizon = 200;        // frames watched: 12.5 real seconds

// Runs every builder at one time scale (normal, slow motion, pause). The physics step follows
// the time scale as the game sets it.
class RoutineBuildersTest : public zxtest::EngineTest, public ::testing::WithParamInterface<float> {
protected:
    // The physics step shrinks with the scale, 0.002 game seconds at scale 0.1, so a real second
    // holds as many physics steps as at normal speed.
    void SetUp() override {
        host = &engine->CreateObject("host").AddComponent<zx::Component>();
        zx::Time::SetTimeScale(scale());
        zx::Time::SetFixedDeltaTime(0.02f * scale());
        Step();  // so that the frame times are those of this scale
    }
    float scale() const { return GetParam(); }
    void Step() { engine->Step(kFrame); }
    // Frames until this much game time has passed; -1 when beyond the horizon (pause).
    int GameFrames(float seconds) const {
        // A wait of 0.5 s is 0.5 / 0.0625 = 8 frames at scale 1, 80 at 0.1 and 8,000,000 at the
        // pause scale, which becomes -1. Taking off 0.001 before rounding up keeps a float result
        // such as 80.00001 from counting as 81.
        const int n = static_cast<int>(std::ceil(seconds / (kFrame * scale()) - 1e-3f));
        return n > kHorizon ? -1 : n;
    }
    static int RealFrames(float seconds) {
        return static_cast<int>(std::ceil(seconds / kFrame - 1e-3f));
    }
    // Runs frames until done() holds; the number of frames run, or -1 at the horizon.
    int RunUntil(const std::function<bool()>& done) {
        // A frame runs before the first check, so the result is at least 1 even if done() holds on
        // entry. A caller that has already stepped once adds that frame itself.
        for (int i = 1; i <= kHorizon; ++i) {
            Step();
            if (done())
                return i;
        }
        return -1;
    }
    // A tween's float sum of frame times may end it one frame late (per leg).
    static void ExpectFinishNear(int actual, int expected, int slack = 1) {
        // With a negative expectation the run must have hit the horizon too. Otherwise ending
        // early is an error, while a delay of up to slack frames passes: 8 expected frames accept
        // 8 or 9.
        if (expected < 0) {
            EXPECT_EQ(actual, -1);
        } else {
            EXPECT_GE(actual, expected);
            EXPECT_LE(actual, expected + slack);
        }
    }

    zx::Component* host = nullptr;
};

// At scale 0.1 the real-time action is due in frame 8 and the game-time one in frame 80; at the
// pause scale the game-time one stays out for the whole horizon.
TEST_P(RoutineBuildersTest, WaitAndDoWaitsInItsTimeBaseAndNeverActsInTheStartingCall) {
    int game = 0, real = 0;
    host->StartRoutine(CoroutineHelper::WaitAndDo(
        0.5f, [&game] { ++game; }, false));
    host->StartRoutine(CoroutineHelper::WaitAndDo(
        0.5f, [&real] { ++real; }, true));
    auto zero = host->StartRoutine(CoroutineHelper::WaitAndDo(
        0.0f, [] {}, false));
    EXPECT_EQ(game + real, 0);
    EXPECT_TRUE(zero.IsRunning()) << "even a wait of 0 acts in a later frame";
    const int g = GameFrames(0.5f);
    for (int frame = 1; frame <= kHorizon; ++frame) {
        Step();
        // Checking after each frame fixes the exact frame and also shows that the action does not
        // repeat. Without g > 0, the -1 of the pause scale would make frame >= g hold from frame
        // 1.
        ASSERT_EQ(game, g > 0 && frame >= g ? 1 : 0) << "frame " << frame;
        ASSERT_EQ(real, frame >= RealFrames(0.5f) ? 1 : 0) << "frame " << frame;
    }
    EXPECT_FALSE(zero.IsRunning());
}

TEST_P(RoutineBuildersTest, EndOfFrameContinuousAndRepeatedActions) {
    int endOfFrame = 0, continuous = 0, every = 0;
    host->StartRoutine(CoroutineHelper::WaitForEndOfFrameAndDo([&] { ++endOfFrame; }));
    const uint64_t stepsBefore = engine->time().fixedStepCount;
    host->StartRoutine(CoroutineHelper::ContinuouslyDo([&] { ++continuous; }));
    host->StartRoutine(CoroutineHelper::DoEvery(0.25f, [&] { ++every; }));
    EXPECT_EQ(endOfFrame, 0);
    EXPECT_EQ(continuous, 1) << "the first call comes with the start";
    EXPECT_EQ(every, 1);
    Step();
    EXPECT_EQ(endOfFrame, 1);
    // One frame has already run above, hence the + 1 below: at normal scale 0.25 s is 4 frames, so
    // RunUntil gives 3. A -1 must stay -1.
    const int second = RunUntil([&every] { return every > 1; });
    EXPECT_EQ(second < 0 ? -1 : second + 1, GameFrames(0.25f));
    EXPECT_EQ(continuous, 1 + static_cast<int>(engine->time().fixedStepCount - stepsBefore))
        << "once more after every physics step";
    EXPECT_EQ(endOfFrame, 1);
}

TEST_P(RoutineBuildersTest, ChangeFloatBetweenDeliversRisingValuesThenTo) {
    for (bool realtime : {false, true}) {
        std::vector<float> values;
        zx::RoutineHandle h = host->StartRoutine(CoroutineHelper::ChangeFloatBetween(
            0.5f, 0.0f, 10.0f, [&values](float v) { values.push_back(v); }, E::Linear, realtime));
        EXPECT_TRUE(values.empty());
        const int done = RunUntil([&values] { return !values.empty() && values.back() == 10.0f; });
        ExpectFinishNear(done, realtime ? RealFrames(0.5f) : GameFrames(0.5f));
        ASSERT_FALSE(values.empty());
        for (size_t i = 1; i < values.size(); ++i)
            EXPECT_GE(values[i], values[i - 1]);
        EXPECT_GE(values.front(), 0.0f);
        EXPECT_LE(values.back(), 10.0f);
        // At the pause scale 200 frames are 12.5 microseconds of game time, 0.000025 of the tween,
        // which brings the value to about 0.00025.
        if (done < 0) {
            EXPECT_LT(values.back(), 0.001f) << "paused: game time hardly moves";
        }
        // The callback refers to values, which dies with this loop pass. At the pause scale the
        // game-time tween is still running here, and the next pass would run it into a dead
        // vector.
        h.Stop();
    }
}

TEST_P(RoutineBuildersTest, PingPongRunsWholeLegsAndEndsOnTo) {
    std::vector<float> values;
    zx::RoutineHandle h = host->StartRoutine(CoroutineHelper::ChangeFloatInPingPongBetween(
        0.25f, 1.0f, 1.5f, 0.9f, [&values](float v) { values.push_back(v); }, E::Linear,
        E::Linear));
    // Four legs of 0.25 s pass 0.9 s at a leg's end.
    const int done = RunUntil([&h] { return !h.IsRunning(); });
    // The slack is one frame for each of the four legs: at scale 0.1 the end may fall in frames
    // 160 to 164, still inside the horizon.
    ExpectFinishNear(done, GameFrames(1.0f), 4);
    for (float v : values) {
        EXPECT_GE(v, 1.0f);
        EXPECT_LE(v, 1.5f);
    }
    if (done < 0)
        return;
    // The last leg ran back down to `from`, yet the last value is `to`.
    ASSERT_GE(values.size(), 3u);
    EXPECT_EQ(values.back(), 1.5f);
    EXPECT_EQ(values[values.size() - 2], 1.0f);
    int turns = 0, direction = 0;
    // The last value is left out, since the jump from 1.0 back to 1.5 would add a fourth turn.
    // Equal neighbours keep the old direction, so a value repeated at the end of a leg is not a
    // turn.
    for (size_t i = 1; i + 1 < values.size(); ++i) {
        const float d = values[i] - values[i - 1];
        const int now = d > 0 ? 1 : (d < 0 ? -1 : 0);
        if (now != 0 && direction != 0 && now != direction)
            ++turns;
        if (now != 0)
            direction = now;
    }
    EXPECT_EQ(turns, 3) << "up, down, up, down";
}

TEST_P(RoutineBuildersTest, ChangeIntBetweenRoundsUpAndEndsWithToThenPost) {
    std::vector<int> counted, plain;
    bool posted = false;
    host->StartRoutine(CoroutineHelper::ChangeIntBetween(
        0.5f, 0, 10, [&counted](int v) { counted.push_back(v); },
        [&] {
            posted = true;
            EXPECT_EQ(counted.back(), 10) << "post comes after the last value";
        }));
    host->StartRoutine(
        CoroutineHelper::ChangeIntBetween(0.5f, 0, 10, [&plain](int v) { plain.push_back(v); }));
    Step();
    ASSERT_EQ(counted.size(), 1u);
    // At the pause scale one frame moves the value by a tiny fraction of 1. Rounding to nearest
    // would give 0 there, so a 1 shows the upward rounding.
    EXPECT_GE(counted[0], 1) << "the first value is taken upward";
    const int done = RunUntil([&posted] { return posted; });
    ExpectFinishNear(done < 0 ? -1 : done + 1, GameFrames(0.5f));
    if (posted) {
        EXPECT_EQ(plain, counted) << "the same timing without post";
        for (size_t i = 1; i < counted.size(); ++i)
            EXPECT_GE(counted[i], counted[i - 1]);
    }
}

// The forms that start the wait themselves must act in the same frame as the coroutine forms
// started on the host here. The host stays alive and enabled, so no skip may be logged.
TEST_P(RoutineBuildersTest, GuardedDelayedActionsOfExtensions) {
    int game = 0, real = 0, physics = 0, viaGame = 0, viaReal = 0;
    zx::RoutineHandle h = Extensions::WaitAndDo(*host, 0.5f, [&game] { ++game; });
    EXPECT_TRUE(h.IsRunning());
    EXPECT_TRUE(Extensions::WaitAndDoIgnoringTimeScale(*host, 0.5f, [&real] { ++real; }));
    const uint64_t stepsBefore = engine->time().fixedStepCount;
    Extensions::WaitFrameAndDo(*host, [&physics] { ++physics; });
    host->StartRoutine(Extensions::WaitAndDoCoroutine(*host, 0.5f, [&viaGame] { ++viaGame; }));
    host->StartRoutine(
        Extensions::WaitAndDoCoroutineIgnoringTimeScale(*host, 0.5f, [&viaReal] { ++viaReal; }));

    for (int frame = 1; frame <= kHorizon; ++frame) {
        Step();
        // WaitFrameAndDo waits for a physics step, so its action is due as soon as the step count
        // has moved, whichever frame that is.
        const bool stepped = engine->time().fixedStepCount > stepsBefore;
        ASSERT_EQ(physics, stepped ? 1 : 0) << "after the first physics step, frame " << frame;
        const int g = GameFrames(0.5f);
        ASSERT_EQ(game, g > 0 && frame >= g ? 1 : 0) << "frame " << frame;
        ASSERT_EQ(viaGame, game);
        ASSERT_EQ(real, frame >= RealFrames(0.5f) ? 1 : 0) << "frame " << frame;
        ASSERT_EQ(viaReal, real);
    }
    EXPECT_FALSE(log.Contains(Extensions::kWaitAndDoSkipped));
}

// The pause is a tiny scale rather than 0, so game time still moves and GameFrames does not divide
// by zero.
INSTANTIATE_TEST_SUITE_P(TimeScales, RoutineBuildersTest, ::testing::Values(1.0f, 0.1f, 0.000001f));

// Two components on separate objects keep two roles apart: the owner, whose state is checked when
// the wait ends, and the component that runs the routine.
class DelayedActionTest : public zxtest::EngineTest {
protected:
    void SetUp() override {
        owner = &engine->CreateObject("owner").AddComponent<zx::Component>();
        other = &engine->CreateObject("other").AddComponent<zx::Component>();
    }
    int Skipped() const {
        int n = 0;
        for (const auto& e : log.entries())
            n += e.level == zx::LogLevel::Warning && e.message == Extensions::kWaitAndDoSkipped;
        return n;
    }
    zx::Component* owner = nullptr;
    zx::Component* other = nullptr;
};

// A wait of zero or less runs the action inside the call, even on a disabled owner, and returns an
// empty handle; an exception therefore reaches the caller instead of the log. A null action with a
// positive wait also gives an empty handle, and none of these cases counts as a skip.
TEST_F(DelayedActionTest, NoWaitRunsInsideTheCallWithoutGuardOrHandle) {
    owner->SetEnabled(false);
    int ran = 0;
    EXPECT_FALSE(Extensions::WaitAndDo(*owner, 0.0f, [&ran] { ++ran; }));
    EXPECT_FALSE(Extensions::WaitAndDoIgnoringTimeScale(*owner, -1.0f, [&ran] { ++ran; }));
    EXPECT_EQ(ran, 2);
    EXPECT_THROW(Extensions::WaitAndDo(*owner, 0.0f, [] { throw std::runtime_error("x"); }),
                 std::runtime_error);
    EXPECT_FALSE(Extensions::WaitAndDo(*owner, 1.0f, nullptr));
    Extensions::WaitFrameAndDo(*owner, nullptr);
    EXPECT_FALSE(Extensions::WaitAndDoCoroutine(*owner, 1.0f, nullptr));
    EXPECT_EQ(Skipped(), 0);
    // Absent real seconds: no wait at all, the guard still applies.
    owner->SetEnabled(true);
    other->StartRoutine(
        Extensions::WaitAndDoCoroutineIgnoringTimeScale(*owner, std::nullopt, [&ran] { ++ran; }));
    EXPECT_EQ(ran, 3);
}

TEST_F(DelayedActionTest, AnOwnerDisabledOrDestroyedDuringTheWaitIsSkippedWithOneWarning) {
    int ran = 0;
    Extensions::WaitAndDo(*owner, 0.1f, [&ran] { ++ran; });
    // Disabling the component does not end its routine: the wait runs out and the check at its end
    // logs the warning. Ten default frames of 1/60 s are about 0.167 s, enough for the 0.1 s wait.
    owner->SetEnabled(false);
    Frames(10);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(Skipped(), 1);

    // Hosted elsewhere, the routine outlives a destroyed owner and finds it gone.
    owner->SetEnabled(true);
    other->StartRoutine(Extensions::WaitAndDoCoroutine(*owner, 0.1f, [&ran] { ++ran; }));
    engine->Destroy(owner->gameObject());
    Frames(10);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(Skipped(), 2);
}

// The warning is written when a wait runs out. Neither wait gets that far: one is stopped through
// its handle, the other goes with the object that hosts it.
TEST_F(DelayedActionTest, AWaitHostedByADestroyedOwnerEndsSilentlyAndAStoppedOneNeverActs) {
    int ran = 0;
    zx::RoutineHandle stopped = Extensions::WaitAndDo(*other, 0.1f, [&ran] { ++ran; });
    stopped.Stop();
    Extensions::WaitAndDo(*owner, 0.1f, [&ran] { ++ran; });
    engine->Destroy(owner->gameObject());
    Frames(10);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(Skipped(), 0);
}

TEST_F(DelayedActionTest, AnExceptionFromAGuardedActionIsLoggedAndTheRoutineEnds) {
    zx::RoutineHandle h =
        Extensions::WaitAndDo(*owner, 0.1f, [] { throw std::runtime_error("bad action"); });
    Frames(10);
    EXPECT_TRUE(log.Contains(zx::LogLevel::Exception, "bad action"));
    EXPECT_FALSE(h.IsRunning());
}

class TweenTest : public zxtest::EngineTest {
protected:
    void SetUp() override {
        host = &engine->CreateObject("host").AddComponent<zx::Component>();
        Frames(1, kFrame);
    }
    // Forty frames are 2.5 s, longer than the tweens started through here, so an earlier one has
    // ended before the list is cleared and cannot add values to the next. The caller gets a copy,
    // while the member stays readable after the call.
    std::vector<float> Run(float duration, E easer, float percentOfWay = 0.0f, int frames = 40) {
        values.clear();
        host->StartRoutine(CoroutineHelper::ChangeFloatBetween(
            duration, 0.0f, 1.0f, [this](float v) { values.push_back(v); }, easer, false,
            percentOfWay));
        Frames(frames, kFrame);
        return values;
    }
    zx::Component* host = nullptr;
    std::vector<float> values;
};

TEST_F(TweenTest, OvershootingCurvesAreCutAtTheEnds) {
    // Uncut, the Out curves would pass 1 before settling and the In curves would dip below 0 near
    // the start, so the four cover both limits.
    for (E easer : {E::BackEaseOut, E::ElasticEaseOut, E::BackEaseIn, E::ElasticEaseIn}) {
        for (float v : Run(1.0f, easer)) {
            EXPECT_GE(v, 0.0f) << static_cast<int>(easer);
            EXPECT_LE(v, 1.0f) << static_cast<int>(easer);
        }
        EXPECT_EQ(values.back(), 1.0f);
    }
}

TEST_F(TweenTest, PercentOfWayStartsPartWayAlongTheCurve) {
    Run(1.0f, E::QuadEaseIn, 0.5f);
    ASSERT_FALSE(values.empty());
    const float half = 0.25f;  // QuadEaseIn at 0.5
    // The first frame reaches 0.5 + 0.0625 = 0.5625, whose square is 0.31640625. The remaining 0.5
    // s is 0.5 / 0.0625 = 8 frames, and the closing value makes nine.
    const float next = (0.5f + kFrame) * (0.5f + kFrame);
    EXPECT_NEAR(values.front(), next, 1e-5f) << "one frame past the halfway point";
    EXPECT_GT(values.front(), half);
    EXPECT_EQ(values.size(), 9u) << "eight frames of the second half, then `to`";
}

// No length, a negative length and a start at the very end all deliver their value inside
// StartRoutine. The three further frames show that no second value follows.
TEST_F(TweenTest, NoDurationOrAFullWayDeliversOnlyToAtTheStart) {
    for (auto [duration, percent] : {std::pair{0.0f, 0.0f}, {-1.0f, 0.0f}, {1.0f, 1.0f}}) {
        values.clear();
        host->StartRoutine(CoroutineHelper::ChangeFloatBetween(
            duration, 0.0f, 1.0f, [this](float v) { values.push_back(v); }, E::Linear, false,
            percent));
        EXPECT_EQ(values, std::vector<float>{1.0f});
        Frames(3, kFrame);
        EXPECT_EQ(values, std::vector<float>{1.0f});
    }
}

TEST_F(TweenTest, ANaNBlendCountsAsTheEnd) {
    // A frame longer than the tween puts Circ Out far past its end, where it has no value.
    Run(0.02f, E::CircEaseOut);
    EXPECT_EQ(values, (std::vector<float>{1.0f, 1.0f}));
}

// Three frames cover 0.1875 of the tween. The next 30 last 1.875 s and would have finished it, so
// an unchanged count means that neither the rest nor a closing value came.
TEST_F(TweenTest, AStoppedTweenDropsItsRestSilently) {
    values.clear();
    zx::RoutineHandle h = host->StartRoutine(CoroutineHelper::ChangeFloatBetween(
        1.0f, 0.0f, 1.0f, [this](float v) { values.push_back(v); }, E::Linear));
    Frames(3, kFrame);
    h.Stop();
    const size_t before = values.size();
    Frames(30, kFrame);
    EXPECT_EQ(values.size(), before);
    EXPECT_LT(values.back(), 1.0f);
}

TEST_F(TweenTest, PingPongLegsOfNoLengthStillLetTimePass) {
    // Legs of zero length add no time of their own. Unless a frame passes in them, the elapsed
    // time stays at 0 and the 0.5 s limit is out of reach; 12 frames are 0.75 s.
    int calls = 0;
    zx::RoutineHandle h = host->StartRoutine(CoroutineHelper::ChangeFloatInPingPongBetween(
        0.0f, 0.0f, 1.0f, 0.5f, [&calls](float) { ++calls; }, E::Linear, E::Linear));
    Frames(12, kFrame);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_GT(calls, 0);

    zx::RoutineHandle endless = host->StartRoutine(CoroutineHelper::ChangeFloatInPingPongBetween(
        0.25f, 0.0f, 1.0f, FLT_MAX, [](float) {}, E::Linear, E::Linear));
    Frames(400, kFrame);
    EXPECT_TRUE(endless.IsRunning());
}

// Waits of whole frames' length end in their own frame at every time scale, down to the pause
// scale, where a frame lasts about 1e-8 game seconds.
struct FramesWait {
    float scale;
    int frames;
};

class FramesWaitTest : public zxtest::EngineTest,
                       public ::testing::WithParamInterface<FramesWait> {};

// A float near 1 has steps of about 1.2e-7, so adding a pause frame of 1.7e-8 s to a float clock
// at 1 s changes nothing. The pause rows would expose such a loss, and the rows of 1000 frames the
// error of long sums.
TEST_P(FramesWaitTest, AWaitOfNFramesLengthEndsInTheNthFrame) {
    const FramesWait c = GetParam();
    constexpr float kRealFrame = 1.0f / 60;
    auto& host = engine->CreateObject("host").AddComponent<zx::Component>();
    zx::Time::SetTimeScale(c.scale);
    Frames(1);  // so that this frame's game time is the scaled one
    const float gameFrame = zx::Time::deltaTime();
    // Built from the frame time the engine reports, not from 1/60 times the scale, so the wait has
    // the same rounding as the time that passes per frame.
    const float wait = static_cast<float>(c.frames) * gameFrame;
    int guarded = 0, plain = 0, real = 0;
    // The action notes the frame it ran in, and the two spare frames run below let a late one show
    // by how much it missed.
    Extensions::WaitAndDo(host, wait, [&] { guarded = static_cast<int>(zx::Time::frameCount()); });
    host.StartRoutine(CoroutineHelper::WaitAndDo(
        wait, [&] { plain = static_cast<int>(zx::Time::frameCount()); }, false));
    Extensions::WaitAndDoIgnoringTimeScale(host, static_cast<float>(c.frames) * kRealFrame, [&] {
        real = static_cast<int>(zx::Time::frameCount());
    });
    const int start = static_cast<int>(zx::Time::frameCount());
    Frames(c.frames + 2);
    EXPECT_EQ(guarded - start, c.frames) << "wait of " << wait << " s";
    EXPECT_EQ(plain - start, c.frames) << "wait of " << wait << " s";
    EXPECT_EQ(real - start, c.frames);
}

INSTANTIATE_TEST_SUITE_P(Scales, FramesWaitTest,
                         ::testing::Values(FramesWait{1.0f, 1}, FramesWait{1.0f, 1000},
                                           FramesWait{0.1f, 1}, FramesWait{0.1f, 1000},
                                           FramesWait{0.000001f, 1}, FramesWait{0.000001f, 300},
                                           FramesWait{0.000001f, 1000}),
                         [](const ::testing::TestParamInfo<FramesWait>& row) {
                             // Comparing floats with == works because the rows use the same
                             // literals. A further scale would be named paused as well, and as
                             // test names must be unique, it would clash with a paused row of the
                             // same frame count.
                             const char* scale = row.param.scale == 1.0f   ? "normal"
                                                 : row.param.scale == 0.1f ? "slow"
                                                                           : "paused";
                             return std::string(scale) + "_" + std::to_string(row.param.frames) +
                                    "_frames";
                         });

}  // namespace

/*
 * Exercises coroutines that a component hosts and the engine resumes frame by frame. StartRoutine
 * runs a body at once up to its first wait, and later frames carry it on, so the tests start a
 * routine, step the engine and compare what the body wrote through a pointer. They cover the kinds
 * of wait and the ways a routine ends: by returning, by being stopped, together with its host, or
 * by an exception. The pointers lead to locals of the test, which have to outlive the last
 * resumption.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "support/EngineTest.h"

namespace {

using zxtest::EngineTest;

struct Host : zx::Component {};

// Suspends once on the chosen kind and then records the frame it woke in. Seconds and RealSeconds
// use value; the other kinds ignore it. With None nothing suspends, so the mark is made before
// StartRoutine returns.
zx::Routine WaitThenMark(zx::WaitKind kind, float value, int* doneFrame) {
    switch (kind) {
        case zx::WaitKind::Seconds:
            co_await zx::WaitSeconds{value};
            break;
        case zx::WaitKind::RealSeconds:
            co_await zx::WaitRealSeconds{value};
            break;
        case zx::WaitKind::NextFrame:
            co_await zx::NextFrame{};
            break;
        case zx::WaitKind::FixedStep:
            co_await zx::NextFixedStep{};
            break;
        case zx::WaitKind::EndOfFrame:
            co_await zx::EndOfFrame{};
            break;
        case zx::WaitKind::None:
            break;
    }
    *doneFrame = static_cast<int>(zx::Time::frameCount());
}

struct WaitCase {
    zx::WaitKind kind;
    float value;
    float timeScale;
    int expectedFrame;  // frame in which the routine resumes, started before frame 1
};

class RoutineWaitTest : public EngineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaitTest, ResumesInTheRightFrame) {
    const WaitCase c = GetParam();
    zx::Time::SetTimeScale(c.timeScale);
    // The step shrinks with the time scale so that a real second holds the same number of steps:
    // at 0.1 it is 0.002 s. At 0.000001 the request falls below the engine's smallest step and is
    // raised to 0.0001 s.
    zx::Time::SetFixedDeltaTime(0.02f * c.timeScale);
    auto& host = engine->CreateObject("host").AddComponent<Host>();
    int doneFrame = -1;
    host.StartRoutine(WaitThenMark(c.kind, c.value, &doneFrame));
    EXPECT_EQ(doneFrame, -1) << "runs only up to its first wait";
    // 0.05 s frames: 20 frames a second of real time.
    for (int f = 0; f < 400 && doneFrame < 0; ++f)
        engine->Step(0.05f);
    EXPECT_EQ(doneFrame, c.expectedFrame);
}

// Game time advances by 0.05 s x scale a frame, so one second takes 1 / 0.05 = 20 frames at full
// speed and 1 / 0.005 = 200 at a tenth. Real seconds ignore the scale and stay at 20. A wait of
// zero seconds still suspends and ends in frame 1.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RoutineWaitTest,
    ::testing::Values(WaitCase{zx::WaitKind::NextFrame, 0, 1.0f, 1},
                      WaitCase{zx::WaitKind::EndOfFrame, 0, 1.0f, 1},
                      WaitCase{zx::WaitKind::FixedStep, 0, 1.0f, 1},
                      WaitCase{zx::WaitKind::Seconds, 0.0f, 1.0f, 1},
                      WaitCase{zx::WaitKind::Seconds, 1.0f, 1.0f, 20},
                      WaitCase{zx::WaitKind::Seconds, 1.0f, 0.1f, 200},
                      WaitCase{zx::WaitKind::RealSeconds, 1.0f, 1.0f, 20},
                      WaitCase{zx::WaitKind::RealSeconds, 1.0f, 0.1f, 20},
                      WaitCase{zx::WaitKind::RealSeconds, 1.0f, 0.000001f, 20},
                      WaitCase{zx::WaitKind::NextFrame, 0, 0.000001f, 1},
                      WaitCase{zx::WaitKind::EndOfFrame, 0, 0.000001f, 1},
                      // 0.05 s x 0.1 = 0.005 s of game time a frame, step 0.002 s.
                      WaitCase{zx::WaitKind::FixedStep, 0, 0.1f, 1}));

TEST_F(EngineTest, PausedGameTimeNeverEndsAScaledWait) {
    zx::Time::SetTimeScale(0.000001f);
    zx::Time::SetFixedDeltaTime(0.02f * 0.000001f);
    EXPECT_FLOAT_EQ(zx::Time::fixedDeltaTime(), 0.0001f) << "the step never goes below 0.1 ms";
    auto& host = engine->CreateObject("host").AddComponent<Host>();
    int doneFrame = -1;
    host.StartRoutine(WaitThenMark(zx::WaitKind::Seconds, 0.5f, &doneFrame));
    // 600 frames of 1/60 s are 10 real seconds but just 0.00001 s of game time, far short of the
    // 0.5 s awaited.
    Frames(600);
    EXPECT_EQ(doneFrame, -1);
}

TEST_F(EngineTest, APhysicsStepAtThePauseScaleComesInItsOwnFrame) {
    zx::Time::SetTimeScale(0.000001f);
    zx::Time::SetFixedDeltaTime(0.0001f);
    auto& host = engine->CreateObject("host").AddComponent<Host>();
    int doneFrame = -1;
    host.StartRoutine(WaitThenMark(zx::WaitKind::FixedStep, 0, &doneFrame));
    // 1e-4 game seconds a step at 1/60 x 1e-6 a frame: the 6000th frame.
    for (int f = 0; f < 6100 && doneFrame < 0; ++f)
        Frames(1);
    EXPECT_EQ(doneFrame, 6000);
}

zx::Routine Inner(std::vector<int>* trace) {
    trace->push_back(2);
    co_await zx::NextFrame{};
    trace->push_back(3);
}

zx::Routine Outer(std::vector<int>* trace) {
    trace->push_back(1);
    // Awaiting Inner runs its body straight away, up to its own wait, and Outer picks up again in
    // the very frame in which Inner returns.
    co_await Inner(trace);
    trace->push_back(4);
    co_await zx::NextFrame{};
    trace->push_back(5);
}

TEST_F(EngineTest, InnerRoutineRunsToItsEndBeforeTheOuterGoesOn) {
    auto& host = engine->CreateObject("host").AddComponent<Host>();
    std::vector<int> trace;
    auto h = host.StartRoutine(Outer(&trace));
    EXPECT_EQ(trace, (std::vector<int>{1, 2}));
    EXPECT_TRUE(h.IsRunning());
    Frames(1);
    EXPECT_EQ(trace, (std::vector<int>{1, 2, 3, 4}));
    Frames(1);
    EXPECT_EQ(trace, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(h.IsRunning());
}

// Counts before it waits, so n is 1 after the start and one more after each frame: k frames give k
// + 1. It never returns, so it has to be ended from outside.
zx::Routine Counter(int* n) {
    for (;;) {
        ++*n;
        co_await zx::NextFrame{};
    }
}

TEST_F(EngineTest, DeactivationEndsRoutinesButDisablingDoesNot) {
    zx::GameObject& o = engine->CreateObject("host");
    auto& host = o.AddComponent<Host>();
    int n = 0;
    auto h = host.StartRoutine(Counter(&n));
    host.SetEnabled(false);
    Frames(3);
    EXPECT_EQ(n, 4) << "a disabled host keeps its routines";
    o.SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    Frames(3);
    EXPECT_EQ(n, 4);

    // Starting on an inactive object is refused: the body doesn't run even to its first wait, and
    // the handle comes back as not running.
    int m = 0;
    EXPECT_FALSE(host.StartRoutine(Counter(&m)).IsRunning());
    EXPECT_EQ(m, 0);
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "inactive"));
}

TEST_F(EngineTest, StopByHandleStopAllAndDestructionEndRoutines) {
    auto& host = engine->CreateObject("host").AddComponent<Host>();
    int a = 0, b = 0;
    auto ha = host.StartRoutine(Counter(&a));
    auto hb = host.StartRoutine(Counter(&b));
    ha.Stop();
    Frames(2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
    host.StopAllRoutines();
    EXPECT_FALSE(hb.IsRunning());

    int c = 0;
    auto hc = host.StartRoutine(Counter(&c));
    // Destroying the object ends its routines inside this call, without waiting for a frame, so c
    // stays at the 1 from its start.
    engine->Destroy(host.gameObject());
    EXPECT_FALSE(hc.IsRunning());
    Frames(2);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(engine->routines().count(), 0u);
}

zx::Routine DestroysOwnHost(Host* host, int* after) {
    co_await zx::NextFrame{};
    host->gameObject().engine().Destroy(host->gameObject());
    ++*after;  // the routine goes on until its next suspension
    co_await zx::NextFrame{};
    ++*after;
}

TEST_F(EngineTest, SelfDestroyInsideARoutineEndsItAtTheNextSuspension) {
    auto& host = engine->CreateObject("host").AddComponent<Host>();
    int after = 0;
    host.StartRoutine(DestroysOwnHost(&host, &after));
    // Frame 1 destroys the host and counts once; the second count would need a resumption in frame
    // 2, which doesn't come.
    Frames(4);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(engine->objectCount(), 0u);
}

zx::Routine Throws(int* reached) {
    co_await zx::NextFrame{};
    ++*reached;
    throw std::runtime_error("boom");
}

TEST_F(EngineTest, ExceptionInARoutineIsLoggedAndEndsIt) {
    auto& host = engine->CreateObject("host").AddComponent<Host>();
    int reached = 0;
    auto h = host.StartRoutine(Throws(&reached));
    Frames(3);
    EXPECT_EQ(reached, 1);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(log.Contains(zx::LogLevel::Exception, "boom"));
}

TEST_F(EngineTest, NamedDelayedCallsFireAndCancel) {
    zx::GameObject& o = engine->CreateObject("host");
    auto& host = o.AddComponent<Host>();
    int shakes = 0, ticks = 0;
    host.Invoke("Shake", 0.1f, [&] { ++shakes; });
    host.InvokeRepeating("Tick", 0.0f, 0.1f, [&] { ++ticks; });
    EXPECT_TRUE(host.IsInvoking("Shake"));
    o.SetActive(false);  // delayed calls survive deactivation
    o.SetActive(true);
    Frames(12, 0.05f);  // 0.6 s
    EXPECT_EQ(shakes, 1);
    EXPECT_FALSE(host.IsInvoking("Shake"));
    // Ticks fall at about 0.0, 0.1 and so on up to 0.6 s. Rounding decides whether the last one is
    // in, so the test sets a lower bound and no exact count.
    EXPECT_GE(ticks, 6);
    host.CancelInvoke("Tick");
    int before = ticks;
    Frames(10, 0.05f);
    EXPECT_EQ(ticks, before);
}

}  // namespace

// The window's frame loop against real time: its pacing and its waits on the network.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <thread>
#include <vector>

#include "engine/platform/Downloader.h"
#include "engine/platform/TestHttpServer.h"
#include "engine/render/Window.h"
#include "support/EngineTest.h"

namespace {

using Clock = std::chrono::steady_clock;

// Ends the loop once a span of real time has passed.
class QuitAt : public zx::Component {
public:
    // Must be set before the first frame: a default time point is the clock's epoch, which has
    // already passed.
    Clock::time_point at;
    void OnFrame() override {
        if (Clock::now() >= at)
            gameObject().engine().Quit();
    }
};

class WindowLoopTest : public zxtest::EngineTest {
protected:
    void SetUp() override {
        // A skip or a failed ASSERT in SetUp keeps the test body from running, so no test sees a
        // null window.
        if (!zx::DisplayAvailable())
            GTEST_SKIP() << "no display";
        window = &engine->GetSystem<zx::Window>();
        ASSERT_TRUE(window->Open(zx::WindowConfig{}));
    }
    zx::Window* window = nullptr;
};

TEST_F(WindowLoopTest, FramesArePacedToTheDisplayWithoutSpinning) {
    auto& quit = engine->CreateObject("quit").AddComponent<QuitAt>();
    quit.at = Clock::now() + std::chrono::seconds(2);
    // This clock counts processor time used by the process, not elapsed time, so a loop that
    // sleeps between frames adds little.
    const std::clock_t cpuStart = std::clock();
    // A limit of 0 sets no number of frames; the component above ends the loop.
    zx::RunWindowLoop(*engine, *window, 0);
    const double cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;

    const auto frames = static_cast<int>(engine->time().frameCount);
    // Two seconds at 60 Hz are 120 frames; the bounds accept 50 to 75 a second.
    EXPECT_GE(frames, 100) << "at " << window->refreshRate() << " Hz";
    EXPECT_LE(frames, 150) << "at " << window->refreshRate() << " Hz";
    EXPECT_LT(cpu, 1.0) << "the loop kept the core busy";
}

TEST_F(WindowLoopTest, TheFirstFrameIsToldOnceAfterItRan) {
    std::vector<uint64_t> told;
    // The callback notes the frame count when it is called. A single 1 after three frames shows
    // that it ran once, after the first.
    zx::RunWindowLoop(*engine, *window, 3,
                      [&] { told.push_back(static_cast<uint64_t>(engine->time().frameCount)); });
    EXPECT_EQ(told, std::vector<uint64_t>{1});
}

TEST_F(WindowLoopTest, AWindowStillPollsItsRequestOnceAFrame) {
    zxtest::TestHttpServer host;
    host.Route("/late", zxtest::TestHttpServer::Late(300, "late"));
    auto& d = engine->CreateObject("downloader").AddComponent<zxtest::Downloader>();
    d.url = host.Url("/late");
    Frames(1);
    EXPECT_FALSE(d.done) << "the frame did not wait for the answer";
    // The cap makes a lost answer fail the test instead of hanging it. Each round sleeps at least
    // a millisecond, so the wait is five seconds or more.
    for (int i = 0; i < 5000 && !d.done; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Frames(1);
    }
    ASSERT_TRUE(d.done);
    EXPECT_EQ(d.result, "late");
    EXPECT_GT(d.doneFrame, d.startFrame);
}

}  // namespace

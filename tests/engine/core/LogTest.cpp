#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/Log.h"

namespace {

// The start writes from a second thread while the window opens on the first.
TEST(Log, EntriesWrittenFromTwoThreadsAtOnceAllReachTheSinksWhole) {
    zx::LogCapture capture;
    constexpr int kEach = 100000;
    std::atomic<int> ready = 0;
    const auto write = [&ready] {
        ready.fetch_add(1);
        while (ready.load() < 2) {
        }
        for (int i = 0; i < kEach; ++i)
            zx::Log::Info("an entry from one of two threads");
    };
    std::thread other(write);
    write();
    other.join();
    ASSERT_EQ(capture.Count(zx::LogLevel::Log), 2 * kEach);
    for (const zx::LogEntry& e : capture.entries())
        ASSERT_EQ(e.message, "an entry from one of two threads");
}

}  // namespace

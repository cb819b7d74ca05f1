#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/render/Window.h"
#include "support/EngineTest.h"

namespace {

using zxtest::EngineTest;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = ::getenv(name))
            old_ = old;
        ::setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// While the window is on its way the game being prepared lays out for the asked size and
// counts as windowed; a window that then fails to open leaves a headless game.
TEST_F(EngineTest, AnExpectedWindowIsWindowedAtItsAskedSizeUntilItFailsToOpen) {
    auto& window = engine->GetSystem<zx::Window>();
    zx::WindowConfig config;
    config.width = 300;
    config.height = 500;
    EXPECT_FALSE(window.windowed());
    window.ExpectOpen(config);
    EXPECT_TRUE(window.windowed());
    EXPECT_FALSE(window.isOpen());
    EXPECT_EQ(window.width(), 300);
    EXPECT_EQ(window.height(), 500);

    const ScopedEnv noVideo("SDL_VIDEODRIVER", "zandrix-no-such-driver");
    EXPECT_FALSE(window.Open(config));
    EXPECT_FALSE(window.windowed());
    EXPECT_FALSE(window.isOpen());
    EXPECT_EQ(window.width(), 300);
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "Could not start the video system"));
}

// The sound output is chosen once: a game prepared for a window tries a device even though
// the window is not open yet, where a headless game records.
TEST_F(EngineTest, AGamePreparedForAWindowSendsItsSoundToADevice) {
    engine->GetSystem<zx::Window>().ExpectOpen(zx::WindowConfig{});
    const zx::AudioBackendKind kind = engine->GetSystem<zx::AudioSystem>().backend();
    EXPECT_TRUE(kind == zx::AudioBackendKind::Device ||
                log.Contains(zx::LogLevel::Warning, "No audio device could be opened"));
}

}  // namespace

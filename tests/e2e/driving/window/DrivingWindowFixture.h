#pragma once

#include <gtest/gtest.h>

#include "e2e/driving/DrivingGame.h"
#include "engine/render/Window.h"
#include "support/EngineTest.h"

namespace drivingtest {

/// The real driving scene "main" in a window, loaded over the game set up as the program sets
/// it up and run for three frames, at noon: the colours measured are the scene's own, whatever
/// sky the random draws chose.
class DrivingWindowFixture : public zxtest::EngineTest {
protected:
    void SetUp() override {
        window = &engine->GetSystem<zx::Window>();
        ASSERT_TRUE(window->Open(zx::WindowConfig{}));
        SetUpDrivingGame(*engine);
        engine->LoadScene(Zandrix::kDrivingSceneName);
        Frames(3);
        SetDaylight();
    }
    zx::Window* window = nullptr;
};

}  // namespace drivingtest

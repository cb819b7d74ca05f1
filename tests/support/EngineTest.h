#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace zxtest {

/// A fresh engine per test, with the log captured.
class EngineTest : public ::testing::Test {
protected:
    zx::LogCapture log;
    std::unique_ptr<zx::Engine> engine = std::make_unique<zx::Engine>();

    /// Runs frames of 1/60 s.
    void Frames(int n, float dt = 1.0f / 60.0f) { engine->RunFrames(n, dt); }
};

}  // namespace zxtest

#include <gtest/gtest.h>

#include <string>

#include "e2e/ProgramStart.h"
#include "engine/platform/SqlitePreferencesStore.h"
#include "engine/render/Window.h"
#include "support/Pixels.h"
#include "support/PngFile.h"

namespace {

// The program in a window: the game is prepared on a second thread while the window opens, and what
// it prepared is the window's game, drawn and heard.
TEST(ProgramWindowStart, AWindowedStartDrawsTheGameAndSendsItsSoundToADevice) {
    if (!zx::DisplayAvailable())
        GTEST_SKIP() << "no display";
    e2etest::DataFolder data("window-start");
    // Past the tutorial, so that the first scene is the home with its music.
    zx::SqlitePreferencesStore(data.path() + "/preferences.db").SetInt("isTutorialFinished", 1);
    const std::string shot = data.path() + "/shot.png";
    const std::string out = e2etest::RunProgram("--frames 120 --seed 7 --data-dir '" + data.path() +
                                                "' --screenshot '" + shot + "'");
    EXPECT_NE(out.find("zandrix: first frame shown"), std::string::npos) << out;
    EXPECT_EQ(out.find("running headless"), std::string::npos) << out;
    EXPECT_TRUE(out.find("Sound plays on") != std::string::npos ||
                out.find("No audio device could be opened") != std::string::npos)
        << out;

    const zx::Image frame = zxtest::ReadPng(shot);
    ASSERT_GT(frame.width, 0) << "the screenshot is readable";
    // The window's size, and a picture rather than a cleared screen.
    EXPECT_EQ(frame.width, 540);
    EXPECT_EQ(frame.height, 960);
    const auto samples = zxtest::Samples(frame, 0.0f, 1.0f, 0.0f, 1.0f);
    EXPECT_GT(zxtest::LumaPercentile(samples, 0.98f).luma() -
                  zxtest::LumaPercentile(samples, 0.02f).luma(),
              60);
}

}  // namespace

// The job summary's success panel in a window over a dark end-of-run panel, its reward counted
// in: the screenshot shows the video strip's green above the continue strip's orange and the
// reward's gold figures. Writes the screenshot beside the test program.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "frame/Preferences.h"
#include "progression/JobManager.h"
#include "progression/SurviveJob.h"
#include "scenes/StoryInterface.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/JobSummary.h"
#include "screen/LegacyBustedPanel.h"
#include "support/EngineTest.h"
#include "support/Pixels.h"

namespace {

class ResultPanelWindowTest : public zxtest::EngineTest {};

TEST_F(ResultPanelWindowTest, TheSuccessPanelShowsItsStripsAndTheReward) {
    ASSERT_TRUE(engine->GetSystem<zx::Window>().Open(zx::WindowConfig{}));
    Zandrix::JobSummary* summary = nullptr;
    engine->RegisterTemplate("End Of Run", [&](zx::GameObject& root) {
        root.AddComponent<zx::Canvas>();
        root.AddComponent<zx::CanvasScaler>().referenceResolution = {1080.0f, 1920.0f};
        root.AddComponent<zx::RectTransform>();
        auto& screen = root.AddComponent<Zandrix::DrivingSceneCanvasController>();
        zx::GameObject& panel = engine->CreateObject("LegacyBustedPanel");
        panel.transform().SetParent(&root.transform(), false);
        panel.AddComponent<zx::RectTransform>().Stretch();
        panel.AddComponent<zx::UIImage>().color = zx::Color(0.05f, 0.05f, 0.1f, 1.0f);
        auto& busted = panel.AddComponent<Zandrix::LegacyBustedPanel>();
        screen.LegacyBustedPanel = &busted;
        summary = &Zandrix::BuildJobSummary(*engine, panel);
        busted.JobSummary = summary;
    });
    engine->Instantiate("End Of Run");
    auto& jobs = engine->CreateObject("JobManager").AddComponent<Zandrix::JobManager>();
    jobs.BypassRemote = true;
    Frames(2);
    jobs.SetActiveJob(std::make_shared<Zandrix::SurviveJob>(350, 30));
    jobs.StartJob();
    jobs.CompleteActiveJob();
    summary->Show();
    Frames(200);  // headline, reward, both strips

    auto& renderer = engine->GetSystem<zx::Renderer>();
    const zx::Image frame = renderer.ReadFrame();
    ASSERT_TRUE(renderer.SaveScreenshot("job_success_panel.png"));
    // Strip centres: 120 + 40 and 120 + 210 canvas units below the middle of 1920.
    const zxtest::Rgb video = zxtest::Mean(zxtest::Samples(frame, 0.2f, 0.28f, 0.405f, 0.43f));
    const zxtest::Rgb next = zxtest::Mean(zxtest::Samples(frame, 0.2f, 0.28f, 0.315f, 0.34f));
    EXPECT_GT(video.greenness(), 40) << video.r << " " << video.g << " " << video.b;
    EXPECT_GT(next.r, 200);
    EXPECT_GT(next.r - next.b, 120) << next.r << " " << next.g << " " << next.b;
    // The reward's gold figures on its dark box, at the middle of the screen.
    const zxtest::Rgb box =
        zxtest::LumaPercentile(zxtest::Samples(frame, 0.2f, 0.3f, 0.49f, 0.51f), 0.5f);
    EXPECT_LT(box.luma(), 90);
    const zxtest::Rgb figures =
        zxtest::LumaPercentile(zxtest::Samples(frame, 0.4f, 0.6f, 0.485f, 0.515f), 0.97f);
    EXPECT_GT(figures.r, 200);
    EXPECT_GT(figures.g, 160);
    EXPECT_LT(figures.b, 120);
    EXPECT_EQ(Zandrix::Preferences::GetCoins(), 350) << "paid";
    std::printf("screenshot: job_success_panel.png\n");
}

}  // namespace

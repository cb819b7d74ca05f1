// The real driving scene, headless, as the story's first run finds it: the briefing of job 1
// holds the first touch, its hint takes the tap, the banner names the job and its reward, and
// the next touch starts the run. A second run of the same job comes without a briefing.
#include <gtest/gtest.h>

#include "e2e/driving/DrivingGame.h"
#include "engine/input/InputScript.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/Preferences.h"
#include "progression/JobManager.h"
#include "road/player/VehicleController.h"
#include "scenes/EditorJobs.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/JobFlavorUI.h"
#include "screen/Message.h"
#include "support/EngineTest.h"

namespace {

using Zandrix::JobFlavorUI;
using Zandrix::Preferences;

class StoryBriefingRunTest : public zxtest::EngineTest {
protected:
    Zandrix::JobManager* jobs = nullptr;

    void SetUp() override {
        drivingtest::SetUpDrivingGame(*engine);
        Preferences::SetBool(Preferences::Keys::IsOnBoardingFinished, true);
        Preferences::SetBool(Preferences::Keys::HasCollectedOnboardingFreecashFreebie, true);
        zx::GameObject* manager = engine->Instantiate(Zandrix::ManagerTemplateNames::JobManager);
        jobs = manager->GetComponent<Zandrix::JobManager>();
        jobs->BypassRemote = true;
        Frames(2);
    }
    // What the run start does in story mode once the fuel is checked.
    void OpenRun() {
        engine->LoadScene(Zandrix::kDrivingSceneName);
        Frames(3);
        ASSERT_TRUE(jobs->AreJobsSupposedToBeActive());
        Frames(2);  // the scene's run start briefs the run itself
    }
    void TouchStartArea() {
        engine->GetSystem<zx::Input>().Play(
            zx::InputScript().Tap(0, 1, drivingtest::StartAreaMiddle(*engine)));
        Frames(3);
    }
    zx::Vec2 CentreOf(const zx::RectTransform& rect) const {
        zx::Vec2 corners[4];
        rect.GetScreenCorners(corners);
        return (corners[0] + corners[2]) * 0.5f;
    }
};

TEST_F(StoryBriefingRunTest, TheFirstRunOfJobOneIsBriefedAndStartsOnlyAfterTheTap) {
    OpenRun();
    auto* screen = Zandrix::DrivingSceneCanvasController::Instance();
    ASSERT_NE(screen, nullptr);
    JobFlavorUI* briefing = screen->JobFlavorUI.Get();
    ASSERT_NE(briefing, nullptr);
    ASSERT_TRUE(JobFlavorUI::IsShowing());
    const auto flavor = Zandrix::EditorJobs().front()->FlavorText;
    ASSERT_TRUE(flavor.has_value());
    EXPECT_EQ(briefing->FlavorTextUI->text, *flavor);

    Zandrix::VehicleController* car = Zandrix::VehicleController::Instance();
    ASSERT_NE(car, nullptr);
    TouchStartArea();
    EXPECT_TRUE(car->prePlay) << "the briefing holds the first touch";

    Frames(40);  // the slide in, 0.5 s of real time
    ASSERT_TRUE(briefing->TapToContinue->gameObject().activeSelf());
    engine->GetSystem<zx::Input>().Play(zx::InputScript().Tap(
        0, 1, CentreOf(*briefing->TapToContinue->GetComponent<zx::RectTransform>())));
    Frames(40);
    EXPECT_FALSE(JobFlavorUI::IsShowing());
    EXPECT_FALSE(briefing->gameObject().activeSelf());
    EXPECT_EQ(Preferences::GetJobAttempts(0), 1);
    Zandrix::Message* banner = Zandrix::Message::message().Get();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->JobNumber->text, "Job 1");
    EXPECT_EQ(banner->Reward->text, "Reward " + std::to_string(jobs->GetJobRewardValue()));
    EXPECT_FALSE(screen->isPrePregame);

    TouchStartArea();
    EXPECT_FALSE(car->prePlay) << "now the touch starts the run";

    // The same job again: no briefing, one more attempt at once.
    OpenRun();
    EXPECT_FALSE(JobFlavorUI::IsShowing());
    EXPECT_EQ(Preferences::GetJobAttempts(0), 2);
    ASSERT_NE(Zandrix::VehicleController::Instance(), nullptr);
    TouchStartArea();
    EXPECT_FALSE(Zandrix::VehicleController::Instance()->prePlay);
}

}  // namespace

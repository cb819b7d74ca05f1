// The real driving scene, headless, without a content host: a saved job list makes its one job
// current, the run start briefs it and a touch starts it. A five-second survive job is counted
// on the HUD and completed (panel, cutscene, the run's end not busted); a destroy job with a
// three-second limit fails alike; the end-of-run panel's summary pays the reward and its
// continue stores the next job; a wrecked run fails its job once there; a rammed traffic car
// counts only for a job of its own type.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/driving/DrivingGame.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Files.h"
#include "engine/services/MemoryAnalytics.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/Bus.h"
#include "frame/GameManager.h"
#include "frame/Preferences.h"
#include "frame/SerializationPaths.h"
#include "progression/JobManager.h"
#include "progression/JobUIOverview.h"
#include "road/LaneSpawn.h"
#include "road/Road.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/JobSummary.h"
#include "screen/JobSummaryFailurePanel.h"
#include "screen/JobSummarySuccessPanel.h"
#include "screen/LegacyBustedPanel.h"
#include "support/EngineTest.h"
#include "traffic/AutonomousVehicle.h"
#include "traffic/CarSpawner.h"

namespace {

using Zandrix::Preferences;
using Zandrix::VehicleController;

// Drives whole runs frame by frame and reads the outcome from the HUD counter, the panels, the
// stored preferences and the recorded analytics. StartRunOf comes first in each test: it writes
// the job list, loads the scene, starts the run and fills car, screen and wrecks, which the other
// steps then use. Tap presses a summary button, Ram stages one collision, and Counter and
// SentJobOne only read. Loops that wait for an outcome are capped by game time or frames, so an
// outcome that never comes ends in a failed check and not in a hang.
class JobEndRunTest : public zxtest::EngineTest {
protected:
    VehicleController* car = nullptr;
    Zandrix::DrivingSceneCanvasController* screen = nullptr;
    // Counted by the Wrecked handler that StartRunOf adds at its end; 0 means the run ended
    // without a wreck, 1 that it was wrecked once.
    int wrecks = 0;

    // The store of a player past the tutorial and the onboarding, the list saved in the
    // content folder, then the run opened and started by a touch on an empty road.
    void StartRunOf(const std::string& jobList) {
        engine->GetSystem<zx::AudioSystem>().UseRecordingBackend();
        drivingtest::SetUpDrivingGame(*engine);
        Preferences::SetBool(Preferences::Keys::IsOnBoardingFinished, true);
        Preferences::SetBool(Preferences::Keys::HasCollectedOnboardingFreecashFreebie, true);
        const std::string folder = Zandrix::SerializationPaths::PersistentPath();
        ASSERT_TRUE(zx::CreateFolders(folder));
        // The list has to be on disk before the JobManager is instantiated below. The log check
        // after three frames proves that the jobs came from this file, so a later failure is not
        // down to some other list.
        ASSERT_TRUE(zx::WriteFileAtomic(folder + "job-library.json", jobList));
        engine->Instantiate(Zandrix::ManagerTemplateNames::JobManager);
        Frames(3);
        ASSERT_TRUE(log.Contains(zx::LogLevel::Log, "Loaded Jobs via local file"));

        // A fixed seed before the scene loads gives the run the same random draws each time.
        zx::Random::InitState(20261228u);
        engine->LoadScene(Zandrix::kDrivingSceneName);
        Frames(5);
        car = VehicleController::Instance();
        screen = Zandrix::DrivingSceneCanvasController::Instance();
        ASSERT_NE(car, nullptr);
        ASSERT_NE(screen, nullptr);
        // Finger 1 goes down here and is not lifted by this fixture, so the run goes on with the
        // thumb on the screen. Tap therefore uses finger 2.
        engine->GetSystem<zx::Input>().InjectTouchDown(1, drivingtest::StartAreaMiddle(*engine));
        Frames(2);
        ASSERT_FALSE(car->prePlay) << "the touch starts the run";
        Zandrix::CarSpawner* director = Zandrix::CarSpawner::Instance();
        ASSERT_NE(director, nullptr);
        // Stopping the spawner comes before the clearing, so no new car follows the ones removed.
        // After this the only traffic is what Ram makes, and neither a wreck nor a destroyed
        // vehicle can come from a chance collision.
        director->start = false;
        director->RemoveAllCars();
        Zandrix::Bus::Instance().Wrecked += [this] { ++wrecks; };
        Frames(1);
    }
    // A finger down on the button's middle for a frame, then up.
    void Tap(const zx::GameObject& button) {
        // The middle is the rectangle's corner plus half its size: x 100 and width 40 give 120.
        const zx::Rect r = button.GetComponent<zx::RectTransform>()->screenRect();
        engine->GetSystem<zx::Input>().InjectTouchDown(
            2, {r.x + 0.5f * r.width, r.y + 0.5f * r.height});
        // The frame between down and up lets the press be seen before the release arrives; the
        // frame after the release lets the click take effect before the caller checks anything.
        Frames(1);
        engine->GetSystem<zx::Input>().InjectTouchUp(2);
        Frames(1);
    }
    std::string Counter() const {
        const Zandrix::JobUIOverview* hud = Zandrix::JobUIOverview::Current();
        // Without a HUD the text matches no expected count, so the comparison fails with a
        // readable value where a null pointer would crash.
        return hud && hud->Counter ? hud->Counter->text : "<no HUD>";
    }
    // Whether job 1's progression event of that status was sent.
    static bool SentJobOne(zx::ProgressionStatus status) {
        // The cast is to a reference, so it throws std::bad_cast if the analytics service is not
        // the in-memory one.
        const auto& sent =
            dynamic_cast<zx::MemoryAnalytics&>(zx::Services::Current().analytics()).events;
        return std::any_of(sent.begin(), sent.end(), [status](const zx::AnalyticsEvent& e) {
            return e.kind == zx::AnalyticsKind::Progression && e.name == "Jobs:#1" &&
                   e.status == status;
        });
    }
    // A traffic car of the template just ahead of the car's nose, run into within five seconds;
    // whether it was hit.
    bool Ram(const char* name) {
        // The new car takes the player's x, which puts it straight ahead, and starts 2 units
        // further up.
        const zx::Vec3 at = car->transform().position();
        zx::GameObject* made = engine->Instantiate(name, {at.x, at.y + 2.0f, 0.0f}, 0);
        if (!made)
            return false;
        // The hit is judged by the change in this count, since an earlier Ram in the same run has
        // already raised it.
        const int hits = screen->carsHit;
        // A little slower than the road: it comes down gently onto the car's nose.
        Frames(1);
        // At 0.7 of the road's speed the gap closes at 0.3 of it: with the road at 10, the car
        // does 7 and the player gains 3 a second.
        made->GetComponent<Zandrix::AutonomousVehicle>()->VehicleForwardSpeed =
            0.7f * Zandrix::GameManager::Instance().Road()->GetSpeed();
        for (int i = 0; i < 300 && screen->carsHit == hits; ++i)
            Frames(1);
        const bool hit = screen->carsHit > hits;
        // Half a second of frames lets the effects of the hit play out before the car is taken
        // away. Removing it leaves the lane free for the next Ram.
        Frames(30);
        engine->Destroy(*made);
        Frames(1);
        return hit;
    }
};

// Follows one completed job from the first count to the stored next job. The order of the checks
// matters: the reward and the job ID are still untouched when the run ends, and change at
// different moments on the summary panel.
TEST_F(JobEndRunTest, AFiveSecondSurviveJobIsCountedCompletedAndEndsTheRunNotBusted) {
    StartRunOf(R"([{"timeToSurvive": 5, "reward": 100, "$type": "SurviveJob"}])");
    EXPECT_EQ(Counter(), "0/5");
    // Taken before the job completes, because the car's mass is 100 during the drive-off and has
    // to be back at this value afterwards.
    const float mass = car->carRigidbody->mass();
    std::vector<std::string> counts{Counter()};
    const float start = zx::Time::time();
    while (!screen->JobSuccessPanel->activeSelf() && zx::Time::time() < start + 8.0f) {
        Frames(1);
        // Only changes are kept, so the list shows the sequence and not the frames. A skipped
        // second, a repeat after a change or a step backwards would all make it differ from the
        // expected six texts.
        if (Counter() != counts.back())
            counts.push_back(Counter());
    }
    EXPECT_EQ(counts, (std::vector<std::string>{"0/5", "1/5", "2/5", "3/5", "4/5", "5/5"}));
    ASSERT_TRUE(screen->JobSuccessPanel->activeSelf());
    EXPECT_NEAR(zx::Time::time() - start, 5.0f, 0.1f);
    // Completion only marks the move as pending. The job ID itself stays at 0 until the summary's
    // continue is tapped further down.
    EXPECT_TRUE(Preferences::IsMoveOntoNextJobPending());
    EXPECT_TRUE(SentJobOne(zx::ProgressionStatus::Complete));

    const float done = zx::Time::time();
    // The drive-off's effects are looked at 1.1 seconds after completion, while it is still under
    // way.
    while (zx::Time::time() < done + 1.1f)
        Frames(1);
    EXPECT_TRUE(car->InvencibleMode);
    EXPECT_EQ(car->carRigidbody->mass(), 100.0f);
    EXPECT_EQ(Zandrix::JobUIOverview::Current()->JobCompletedLabel->text, "JOB 1 DONE");
    // Starts far above any road speed, so the first frame's speed replaces it and the lowest one
    // remains.
    float slowest = 1e9f;
    while (!car->onContinueScreen && zx::Time::time() < done + 8.0f) {
        Frames(1);
        slowest = std::min(slowest, Zandrix::GameManager::Instance().Road()->GetSpeed());
    }
    EXPECT_EQ(slowest, 0.0f) << "the road stops";
    // Counted from completion, so the 1.1 seconds already waited are part of the 3.25.
    EXPECT_NEAR(zx::Time::time() - done, 3.25f, 0.1f) << "the drive-off's end";
    EXPECT_EQ(wrecks, 0) << "not busted";
    EXPECT_FALSE(car->isCarWrecked);
    EXPECT_EQ(car->carRigidbody->mass(), mass);
    EXPECT_FALSE(car->InvencibleMode);
    EXPECT_EQ(Preferences::GetNumberOfConsecutiveFailedJobs(), 0);

    // The end-of-run panel's summary pays the reward and its continue stores the next job, in
    // this process.
    const int wallet = screen->coins;
    const Zandrix::JobSummary& summary = *screen->LegacyBustedPanel->JobSummary;
    const auto& success = *summary.SuccessPanel->GetComponent<Zandrix::JobSummarySuccessPanel>();
    zx::GameObject& next = success.ContinueToPostSummaryStripButton->gameObject();
    const float ended = zx::Time::time();
    while (!next.activeInHierarchy() && zx::Time::time() < ended + 10.0f)
        Frames(1);
    ASSERT_TRUE(next.activeInHierarchy()) << "the success panel's continue";
    const auto& plays = engine->GetSystem<zx::AudioSystem>().recording()->plays();
    // The loop below only checks that certain sounds are absent, which an empty recording would
    // satisfy without proving anything.
    EXPECT_FALSE(plays.empty()) << "the run's sounds were recorded";
    for (const zx::PlayRecord& play : plays) {
        EXPECT_NE(play.clip, "End_Game") << "no game-over sounds for a completed job";
        EXPECT_FALSE(play.source.ends_with("In Custody")) << "no busted sounds";
    }
    EXPECT_FALSE(summary.FailurePanel->activeSelf());
    EXPECT_EQ(Preferences::GetCoins(), wallet + 100);
    EXPECT_EQ(screen->LegacyBustedPanel->Coins->text, std::to_string(wallet + 100));
    EXPECT_EQ(Preferences::GetJobID(), 0) << "not before the continue";
    Tap(next);
    Frames(2);
    // Job IDs count from 0 while the analytics name counts from 1, so ID 0 is "Jobs:#1". The ID
    // moves to 1 even though the list holds a single job.
    EXPECT_EQ(Preferences::GetJobID(), 1);
    EXPECT_FALSE(Preferences::IsMoveOntoNextJobPending());
    EXPECT_EQ(Preferences::GetCoins(), wallet + 100) << "paid once";
}

// With the traffic stopped no bus can be destroyed, so the time limit is the only thing that can
// end this job.
TEST_F(JobEndRunTest, AThreeSecondLimitFailsADestroyJobAndEndsTheRunNotBusted) {
    StartRunOf(R"([{"numberOfVehiclesToDestroy": 3, "vehicleType": "Bus", "reward": 100,
        "Restriction": {"timeframe": 3, "$type": "WithinTimeframeJobRestriction"},
        "$type": "DestroyVehiclesJob"}])");
    EXPECT_EQ(Counter(), "0/3");
    const float start = zx::Time::time();
    while (!screen->JobFailurePanel->activeSelf() && zx::Time::time() < start + 6.0f)
        Frames(1);
    ASSERT_TRUE(screen->JobFailurePanel->activeSelf());
    EXPECT_NEAR(zx::Time::time() - start, 3.0f, 0.1f);
    EXPECT_FALSE(screen->JobSuccessPanel->activeSelf());
    EXPECT_TRUE(Zandrix::JobUIOverview::Current()->JobFailedLabel->gameObject().activeSelf());
    // The failure is counted as soon as the panel shows, before the run has ended.
    EXPECT_EQ(Preferences::GetNumberOfConsecutiveFailedJobs(), 1);
    EXPECT_FALSE(Preferences::IsMoveOntoNextJobPending());
    EXPECT_TRUE(SentJobOne(zx::ProgressionStatus::Fail));
    EXPECT_FALSE(SentJobOne(zx::ProgressionStatus::Complete));
    // The limit runs from the start of the job, so the 12 seconds include the 3 already spent and
    // leave about 9 for the run to end.
    while (!car->onContinueScreen && zx::Time::time() < start + 12.0f)
        Frames(1);
    EXPECT_TRUE(car->onContinueScreen) << "the run ends";
    EXPECT_EQ(wrecks, 0) << "not busted";
}

TEST_F(JobEndRunTest, AWreckedRunFailsItsJobOnceOnTheEndOfRunPanel) {
    // Sixty seconds is far longer than the second or so before the wreck, so the job is still open
    // when the car is destroyed.
    StartRunOf(R"([{"timeToSurvive": 60, "reward": 100, "$type": "SurviveJob"}])");
    Frames(30);
    car->TakeDamage(100000);
    // The continue offer is let run out.
    const float wrecked = zx::Time::time();
    const Zandrix::JobSummary& summary = *screen->LegacyBustedPanel->JobSummary;
    const auto& failure = *summary.FailurePanel->GetComponent<Zandrix::JobSummaryFailurePanel>();
    zx::GameObject& next = failure.ContinueToPostSummaryDiscreetButton->gameObject();
    while (!next.activeInHierarchy() && zx::Time::time() < wrecked + 15.0f)
        Frames(1);
    ASSERT_TRUE(next.activeInHierarchy()) << "the summary's failure panel";
    EXPECT_FALSE(summary.SuccessPanel->activeSelf());
    EXPECT_EQ(wrecks, 1);
    EXPECT_TRUE(SentJobOne(zx::ProgressionStatus::Fail));
    Tap(next);
    // Half a second more after the continue gives a second failure time to show up before the
    // events are counted.
    Frames(30);
    EXPECT_FALSE(summary.FailurePanel->activeInHierarchy());
    const auto& sent =
        dynamic_cast<zx::MemoryAnalytics&>(zx::Services::Current().analytics()).events;
    // Counts failures under any job name, not just job 1, so a repeat sent for another job would
    // also make the total differ from 1.
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(),
                            [](const zx::AnalyticsEvent& e) {
                                return e.kind == zx::AnalyticsKind::Progression &&
                                       e.status == zx::ProgressionStatus::Fail;
                            }),
              1);
    EXPECT_EQ(Preferences::GetNumberOfConsecutiveFailedJobs(), 1);
    EXPECT_EQ(Preferences::GetJobID(), 0) << "the same job stays";
    EXPECT_FALSE(Preferences::IsMoveOntoNextJobPending());
}

TEST_F(JobEndRunTest, ARammedTrafficCarCountsOnlyForAJobOfItsType) {
    // The target is two buses so that one hit leaves the job open: the counter can be read at
    // "1/2" with the run still going.
    StartRunOf(R"([{"numberOfVehiclesToDestroy": 2, "vehicleType": "Bus", "reward": 100,
        "$type": "DestroyVehiclesJob"}])");
    EXPECT_EQ(Counter(), "0/2");
    ASSERT_TRUE(Ram("Traffic_Sedan_Blue"));
    EXPECT_EQ(Counter(), "0/2") << "a sedan is no bus";
    // A wrecked car could not go on to ram the bus, so the second half depends on the sedan
    // leaving it whole.
    ASSERT_FALSE(car->isCarWrecked);
    ASSERT_TRUE(Ram("Traffic_Bus_Yellow"));
    EXPECT_EQ(Counter(), "1/2");
    EXPECT_FALSE(screen->JobSuccessPanel->activeSelf());
}

}  // namespace

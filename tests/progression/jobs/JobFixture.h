/*
 * Provides the common set-up for job tests: a job manager, a driving screen and a job HUD whose
 * labels are real text objects. A test activates a job through the manager, moves game time on in
 * steps of 0.1 s and reads the result from the labels, the preferences or the analytics. There is
 * no car at first, and the job timers stand still until MakeCar is called.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/services/MemoryAnalytics.h"
#include "engine/services/Services.h"
#include "engine/ui/Text.h"
#include "frame/Preferences.h"
#include "progression/JobManager.h"
#include "progression/JobUIOverview.h"
#include "road/player/VehicleController.h"
#include "screen/DrivingSceneCanvasController.h"
#include "support/EngineTest.h"

namespace zxtest {

/// A driving screen with its job HUD, the player's car and the job manager.
class JobTest : public EngineTest {
protected:
    Zandrix::JobManager& jobs =
        engine->CreateObject("JobManager").AddComponent<Zandrix::JobManager>();
    Zandrix::DrivingSceneCanvasController& screen =
        engine->CreateObject("Driving Screen")
            .AddComponent<Zandrix::DrivingSceneCanvasController>();
    Zandrix::JobUIOverview& hud =
        engine->CreateObject("JobUIOverview").AddComponent<Zandrix::JobUIOverview>();
    Zandrix::VehicleController* car = nullptr;

    JobTest() {
        // Set before the first frame runs, so that the manager already sees it when it starts.
        jobs.BypassRemote = true;
        screen.JobUIOverview = &hud;
        hud.Counter = &Label("Counter");
        hud.JobTypeDescription = &Label("JobTypeDescription");
        hud.RestrictionDescription = &Label("RestrictionDescription");
        hud.JobCompletedLabel = &Label("JobCompletedLabel");
        hud.JobFailedLabel = &Label("JobFailedLabel");
        // Both result labels start hidden, so that they can appear only through the end of a job.
        hud.JobCompletedLabel->gameObject().SetActive(false);
        hud.JobFailedLabel->gameObject().SetActive(false);
        Frames(1);
    }

    zx::Text& Label(const char* name) {
        return engine->CreateObject(name).AddComponent<zx::Text>();
    }
    void MakeCar() {
        car = &engine->CreateObject("Player").AddComponent<Zandrix::VehicleController>();
    }
    /// Makes job active and starts it.
    template <class J>
    J& Activate(std::shared_ptr<J> job) {
        // The job has to be the active one before it is started, because StartJob takes no
        // argument and works on the active job.
        jobs.SetActiveJob(job);
        jobs.StartJob();
        return *job;
    }
    std::string Counter() const { return hud.Counter->text; }
    std::string Description() const { return hud.JobTypeDescription->text; }
    std::string Restriction() const { return hud.RestrictionDescription->text; }
    zx::MemoryAnalytics& analytics() {
        // The cast to a reference throws if other analytics are installed, so a wrong set-up fails
        // at once.
        return dynamic_cast<zx::MemoryAnalytics&>(zx::Services::Current().analytics());
    }
    /// Seconds of game time in frames of 0.1 s.
    void Seconds(float s) { Frames(static_cast<int>(s * 10.0f + 0.5f), 0.1f); }
};

}  // namespace zxtest

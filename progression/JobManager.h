#pragma once

#include <memory>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "frame/GameObjectSingleton.h"
#include "frame/TypeName.h"
#include "progression/Job.h"
#include "road/TimeOfDayProfile.h"

namespace Zandrix {

/// The process-wide keeper of the story: the current job number, the active job and the jobs'
/// timed routines. Every job event source reaches the active job through it.
class JobManager : public GameObjectSingleton<JobManager> {
public:
    /// The 0-based number of the current story job ("jobID"); a stored 0 or a missing key
    /// reads 0, and 0 is then written back.
    int JobID() const;

    /// A job is active and the mode is not arcade.
    bool AreJobsActive() const;
    /// Jobs are active and the active job is still ongoing.
    bool IsJobOngoing() const { return AreJobsActive() && activeJob->IsOngoing(); }
    /// The active job, or null.
    Job* GetActiveJob() const { return activeJob.get(); }
    /// The active job when its exact class is T; otherwise logs "Current job isnt of type "
    /// with T's name and returns null.
    template <class T>
    T* GetActiveJob() const {
        if (IsJobType<T>())
            return static_cast<T*>(activeJob.get());
        zx::Log::Error("Current job isnt of type " + TypeName<T>());
        return nullptr;
    }
    /// The active job's exact class is T (a subclass does not match).
    template <class T>
    bool IsJobType() const {
        return activeJob && typeid(*activeJob) == typeid(T);
    }
    /// The active job's restriction is a T (subclasses match).
    template <class T>
    bool HasRestriction() const {
        return activeJob && dynamic_cast<const T*>(activeJob->Restriction.get()) != nullptr;
    }
    /// The active job's Fail(); a job already ended only logs "Job was already finished".
    void FailJob();
    /// No story job runs until one is set again; the stored job number stays.
    void DisableJobs() { activeJob.reset(); }
    /// The active job's time of day; Random without one.
    TimeOfDayProfile GetJobTimeOfDayProfile() const;
    /// Shows the job to be played and sets the run's time of day from it.
    void ShowJobDetails();
    /// Makes job the active one (the briefing does this with a job of the list).
    void SetActiveJob(std::shared_ptr<Job> job) { activeJob = std::move(job); }

    /// Runs routine as the one job routine (a time limit), stopping the one before.
    void StartJobCoroutine(zx::Routine routine);
    /// Stops the job routine, when one runs.
    void StopJobCoroutine() { jobCoroutine.Stop(); }

private:
    std::shared_ptr<Job> activeJob;
    zx::RoutineHandle jobCoroutine;
};

}  // namespace Zandrix

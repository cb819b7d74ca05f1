#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "frame/ContentFiles.h"
#include "frame/GameObjectSingleton.h"
#include "frame/ISerializableManager.h"
#include "frame/TypeName.h"
#include "progression/Job.h"
#include "progression/JobLibrary.h"
#include "road/TimeOfDayProfile.h"

namespace Zandrix {

/// The process-wide keeper of the story: the job list with its download and fallbacks, the
/// current job number, the active job and the jobs' timed routines. Every job event source
/// reaches the active job through it.
class JobManager : public GameObjectSingleton<JobManager>, public ISerializableManager {
public:
    /// Set once the job list is loaded and holds at least one job; the home waits for it.
    bool Loaded = false;
    /// The job list record; the scene sets the built-in list.
    std::shared_ptr<Zandrix::JobLibrary> JobLibrary = std::make_shared<Zandrix::JobLibrary>();
    /// Address of the remote copy; empty: the content host's "/job-library.json".
    std::string remoteJobManagerUrl;
    /// Skips the download: the saved copy, else the built-in one, is loaded.
    bool BypassRemote = false;

    /// Once per process: a pending advance is taken, "@JobManager's Start" is sent and the
    /// loading routine starts on the game manager; Loaded follows it.
    void OnStart() override;

    // ---- Queries ----
    /// The stored 0-based job index ("jobID"); absent reads 0. A read of 0, or of a damaged
    /// value below 0, stores 0 and gives 0.
    int JobID() const;
    int GetJobIndex() const { return JobID(); }
    /// A job is active and the mode is not arcade.
    bool AreJobsActive() const;
    /// Jobs are active and the active job is still ongoing.
    bool IsJobOngoing() const { return AreJobsActive() && activeJob->IsOngoing(); }
    /// False in arcade mode; else the tutorial is finished and the onboarding gift collected.
    /// Without jobs it logs "They Took Our Jobs!" and "Most likelly you're missing a workable
    /// job-library.json file" and still answers.
    bool AreJobsSupposedToBeActive() const;
    /// jobId lies before the end of the list.
    bool IsJobIdValid(int jobId) const;
    bool IsActiveJobCompleted() const { return activeJob && activeJob->IsCompleted(); }
    bool IsActiveJobFailed() const { return activeJob && activeJob->IsFailed(); }
    /// The active job's reward; 0 without one.
    int GetJobRewardValue() const { return activeJob ? activeJob->reward : 0; }
    /// The active job's time of day; Random without one.
    TimeOfDayProfile GetJobTimeOfDayProfile() const;
    /// The active job's outline, then a line break and its restriction line when there is one.
    std::string GetJobOutline() const;
    std::string GetRestrictionAndConditionOutline() const;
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
    /// The driving scene's car exists and is not wrecked: only then do job timers count.
    static bool IsPlayerCarDriving();

    // ---- Commands ----
    /// The briefing before a story run: the list's entry at JobID becomes active, then
    /// ShowJobDetails.
    void ActivateJobsAndShowJobDetails();
    /// "@ActivateJobsAndShowJobDetails"; past the list's end a new random job becomes active.
    /// Before the first attempt at a job with a flavour text the character briefs it and the
    /// rest waits for the tap: one attempt counted, the pregame, the banner with the job's
    /// number and reward. Then the start events and the run's time of day.
    void ShowJobDetails();
    /// A job for an index past the list's end, drawn from the engine's random source.
    std::shared_ptr<Job> MakeRandomJob() const;
    /// The active job's Start.
    void StartJob();
    /// The active job's Fail.
    void FailJob();
    /// The active job's Complete; "No active job to complete" without one.
    void CompleteActiveJob();
    /// The active job's Fail; "No active job to fail" without one.
    void FailActiveJob();
    /// The story moves on: the next job number is stored, the pending advance cleared, the
    /// next entry (or none past the list) becomes active; remainderOfSequence runs unless an
    /// unlock popup took over.
    void MoveOntoNextJob(std::function<void()> remainderOfSequence);
    /// At most one powerup whose unlock job is reached is unlocked, with its popup (false);
    /// else, with jobs still active, the arcade mode at its threshold, with its popup, which
    /// runs remainderOfSequence when closed (false). True when nothing was shown.
    bool ProcessJobUnlockingRewards(std::function<void()> remainderOfSequence);
    /// Every locked powerup whose unlock job is reached is unlocked, without a popup.
    void UpdatePowerupsBasedOnJob();
    /// Story progress opened a rarity tier above Common that was not yet announced.
    bool HasUnlockedNewRewardTier() const;
    /// Records the highest open tier as announced.
    void RegisterNewRewardTier();
    /// No story job runs until the next briefing; the stored job number stays.
    void DisableJobs() { activeJob.reset(); }
    /// Makes job the active one.
    void SetActiveJob(std::shared_ptr<Job> job) { activeJob = std::move(job); }
    /// Runs routine as the one job routine (a time limit), stopping the one before.
    void StartJobCoroutine(zx::Routine routine);
    /// Stops the job routine, when one runs.
    void StopJobCoroutine() { jobCoroutine.Stop(); }

    // ---- Content files ----
    /// The application-data folder + "/zandrix-content/".
    static std::string SerializedDataPath();
    bool HasSavedSerialization(const ISerializableLibrary& lib) const override;
    bool SaveSerialization(const ISerializableLibrary& lib) override;
    /// "LoadSerialization at path: ", the text, the deserializer; a missing file is logged and
    /// sent as "Could not deserialize ... does not exist!".
    bool LoadSerialization(ISerializableLibrary& lib) override;
    /// The loading routine: download, else the saved copy, else the built-in one, each
    /// checked whole (a list that reads and holds a job) before it is saved or loaded; post
    /// always runs at its end.
    zx::Routine DownloadRemoteJobManagerAndLoadIt(std::function<void()> post);
    /// Starts the loading routine on the game manager, so that it outlives scene changes.
    void LoadRemoteSerialization(std::function<void()> post);
    /// Whether the loading routine is running.
    bool IsLoading() const { return loading.IsRunning(); }
    /// Maintenance: save the list to its file, load it from there.
    void SerializeJobLibrary() { SaveSerialization(*JobLibrary); }
    void DeserializeJobLibrary() { LoadSerialization(*JobLibrary); }

private:
    ContentFileLoad JobListFile();

    std::shared_ptr<Job> activeJob;
    zx::RoutineHandle jobCoroutine;
    zx::RoutineHandle loading;
};

}  // namespace Zandrix

#pragma once

#include <memory>
#include <string>

#include "progression/JobCondition.h"
#include "progression/JobRestriction.h"
#include "road/TimeOfDayProfile.h"

namespace Zandrix {

/// Where a job stands.
enum class JobState : int { Ongoing = 0, Succeeded = 1, Failed = 2 };

/// The base of the story jobs: a plain record of what one run must achieve.
class Job {
public:
    Job() = default;
    explicit Job(int jobReward) : reward(jobReward) {}
    virtual ~Job() = default;

    /// What the job asks, as the briefing shows it.
    virtual std::string GetOutline() const { return {}; }
    /// Starts the job for a run: Ongoing again.
    virtual void Start();
    /// Marks the job succeeded and, under AutoSkipJobs, starts the job-end cutscene; a job
    /// already ended only logs "Job was already finished".
    virtual void Complete();
    /// Marks the job failed and, under AutoSkipJobs while the player's car is neither wrecked nor
    /// driving off, starts the job-end cutscene; a job already ended only logs "Job was already
    /// finished".
    virtual void Fail();

    bool IsCompleted() const { return JobState == Zandrix::JobState::Succeeded; }
    bool IsFailed() const { return JobState == Zandrix::JobState::Failed; }
    bool IsOngoing() const { return JobState == Zandrix::JobState::Ongoing; }
    int GetRewardValue() const { return reward; }
    Zandrix::TimeOfDayProfile GetTimeOfDayProfile() const { return TimeOfDayProfile; }

    /// Where the job stands; not stored in the job file.
    Zandrix::JobState JobState = Zandrix::JobState::Ongoing;
    /// Coins the job pays on success.
    int reward = 0;
    /// The character's briefing text; empty: no briefing.
    std::string FlavorText;
    /// The rule whose breaking fails the job, or none.
    std::shared_ptr<JobRestriction> Restriction;
    /// The filter of what counts toward the job, or none.
    std::shared_ptr<JobCondition> Condition;
    /// The time of day the job's run takes place at.
    Zandrix::TimeOfDayProfile TimeOfDayProfile = Zandrix::TimeOfDayProfile::Random;
};

}  // namespace Zandrix

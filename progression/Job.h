#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "progression/JobCondition.h"
#include "progression/JobRestriction.h"
#include "road/TimeOfDayProfile.h"

namespace Zandrix {

/// Where a job stands.
enum class JobState : int { Ongoing = 0, Succeeded = 1, Failed = 2 };

/// Each word's first letter upper case and its other letters lower case, a word written all in
/// capitals left as it is; spaces, the trailing one too, stay. The same on every machine.
std::string ToTitleCase(std::string_view text);

/// The base of the story jobs: a plain record of what one run must achieve. Held shared, so
/// that its timers can tell when it is gone.
class Job : public std::enable_shared_from_this<Job> {
public:
    Job() = default;
    explicit Job(int jobReward) : reward(jobReward) {}
    virtual ~Job() = default;

    /// What the job asks, as the briefing shows it; empty in the base.
    virtual std::string GetOutline() const { return {}; }
    /// The common start (ShowJobUIOverview); the kinds then reset their progress.
    virtual void Start();
    /// Marks the job succeeded, with its preferences, analytics and in-run panel, and under
    /// AutoSkipJobs starts the job-end cutscene; a job already ended only logs "Job was already
    /// finished". Always stops the job routine.
    virtual void Complete();
    /// Marks the job failed and, under AutoSkipJobs while the player's car is neither wrecked nor
    /// driving off, starts the job-end cutscene; a job already ended or the pause panel open only
    /// logs "Job was already finished". Always stops the job routine.
    virtual void Fail();
    /// An empty hook.
    virtual void Update() {}

    /// The restriction's outline and one space, then the condition's outline.
    std::string GetRestrictionAndConditionOutline() const;
    /// The common start: in a police car (a continuation after a wreck) state and progress
    /// stay and a finished job shows its end on the HUD again; otherwise the job is Ongoing
    /// and its restriction and condition start, after the HUD's title-cased line.
    void ShowJobUIOverview();

    bool IsCompleted() const { return JobState == Zandrix::JobState::Succeeded; }
    bool IsFailed() const { return JobState == Zandrix::JobState::Failed; }
    bool IsOngoing() const { return JobState == Zandrix::JobState::Ongoing; }
    int GetRewardValue() const { return reward; }
    Zandrix::TimeOfDayProfile GetTimeOfDayProfile() const { return TimeOfDayProfile; }

    /// Where the job stands; not stored in the job file.
    Zandrix::JobState JobState = Zandrix::JobState::Ongoing;
    /// Coins the job pays on success.
    int reward = 0;
    /// The character's briefing text; null (kept apart from empty in the file) or empty: none.
    std::optional<std::string> FlavorText;
    /// The rule whose breaking fails the job, or none.
    std::shared_ptr<JobRestriction> Restriction;
    /// The filter of what counts toward the job, or none.
    std::shared_ptr<JobCondition> Condition;
    /// The time of day the job's run takes place at.
    Zandrix::TimeOfDayProfile TimeOfDayProfile = Zandrix::TimeOfDayProfile::Random;

protected:
    /// The player's car is a police car: the run continues after a wreck.
    static bool IsPoliceContinuation();
    /// Shows the HUD with progress + "/" + target and the kind's description.
    static void ShowProgress(int progress, int target, const std::string& description);
    /// The counting pattern: one more; past the target the warning and no HUD change; the
    /// target reached exactly completes the job.
    void Count(int& progress, int target, const char* warning);
};

}  // namespace Zandrix

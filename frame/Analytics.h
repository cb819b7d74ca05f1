#pragma once

#include <string>
#include <string_view>

namespace Zandrix {

/// Holder of the analytics event names the game builds.
class Analytics {
public:
    /// The job event names; each carries the job number (index + 1) in place of "{0}".
    class Keys {
    public:
        static constexpr std::string_view StartedJobTemplate = "StartedJob{0}";
        static constexpr std::string_view FailedJobTemplate = "FailedJob{0}";
        // The success word is "Complete", although the accessor says "Completed".
        static constexpr std::string_view CompleteJobTemplate = "CompleteJob{0}";
        static constexpr std::string_view SkippedJob = "SkippedJob{0}";
        static constexpr std::string_view ProgressedJob = "ProgressedJob{0}";

        /// A job briefing was shown; jobID is 0-based.
        static std::string GetStartedJobKey(int jobID) { return Fill(StartedJobTemplate, jobID); }
        /// A job failed.
        static std::string GetFailedJobKey(int jobID) { return Fill(FailedJobTemplate, jobID); }
        /// A job succeeded.
        static std::string GetCompletedJobKey(int jobID) {
            return Fill(CompleteJobTemplate, jobID);
        }
        /// A failed job was skipped.
        static std::string GetSkippedJobKey(int jobID) { return Fill(SkippedJob, jobID); }
        /// The story moved past a job.
        static std::string GetProgressedJobKey(int jobID) { return Fill(ProgressedJob, jobID); }

    private:
        static std::string Fill(std::string_view templ, int jobID) {
            std::string text(templ);
            text.replace(text.find("{0}"), 3, std::to_string(jobID + 1));
            return text;
        }
    };
};

}  // namespace Zandrix

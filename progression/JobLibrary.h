#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/ISerializableLibrary.h"
#include "progression/Job.h"

namespace Zandrix {

/// The story's job list, kept as the content file "job-library.json".
using JobList = std::vector<std::shared_ptr<Job>>;

/// The job list record, set in the scene: entry i is the job with index i (job i + 1 to the
/// player). Its records live on between runs of one process; Start resets them.
class JobLibrary final : public ISerializableLibrary {
public:
    /// The literal file name, in the content folder, the built-in files and on the host.
    static constexpr std::string_view kFilename = "job-library.json";

    /// The jobs in story order. The editor's list stays until a load replaces it whole.
    JobList Jobs;

    /// Reads a job file whole: an array of job records, each kind, restriction and condition
    /// named by "$type" from a closed list. Nothing, with the reason in error, when the text is
    /// not JSON or not an array, a record is null or not an object, a "$type" names no kind of
    /// its place, an enum or vehicle name is unknown, or a member has the wrong JSON kind.
    /// Absent members read as zero; unknown members are ignored. An empty array is a list.
    static std::optional<JobList> Parse(std::string_view text, std::string* error = nullptr);
    /// Why a text may not become the job list, empty when it may: it reads (Parse) and holds at
    /// least one job. Every copy (download, saved, built-in) passes it before it is loaded.
    static std::string Check(std::string_view text);
    /// Compact JSON of a list: each kind's members, then reward, FlavorText, Restriction,
    /// Condition, TimeOfDayProfile and "$type".
    static std::string ToJson(const JobList& jobs);

    std::string Serialize() const override { return ToJson(Jobs); }
    /// Replaces Jobs with the text's list, then sends the debug event "Calling deserializer".
    /// A bad file is logged and sent as an error and Jobs stays; false then.
    bool Deserialize(const std::string& content) override;
    std::string SerializedFilename() const override { return std::string(kFilename); }
    std::string SerializedPath() const override;
    /// "JobLibrary (JobLibrary)".
    std::string DisplayText() const override { return "JobLibrary (JobLibrary)"; }
};

}  // namespace Zandrix

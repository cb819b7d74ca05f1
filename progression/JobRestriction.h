#pragma once

#include <memory>
#include <string>

namespace Zandrix {

/// A rule whose breaking fails a job. Held shared, so that its timer can tell when it is gone.
class JobRestriction : public std::enable_shared_from_this<JobRestriction> {
public:
    virtual ~JobRestriction() = default;
    /// Called when the job starts.
    virtual void Start() {}
    /// The rule as the job briefing shows it.
    virtual std::string GetOutline() const = 0;
};

}  // namespace Zandrix

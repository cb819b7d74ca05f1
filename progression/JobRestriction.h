#pragma once

#include <string>

namespace Zandrix {

/// A rule whose breaking fails a job.
class JobRestriction {
public:
    virtual ~JobRestriction() = default;
    /// Called when the job starts.
    virtual void Start() {}
    /// The rule as the job briefing shows it.
    virtual std::string GetOutline() const = 0;
};

}  // namespace Zandrix

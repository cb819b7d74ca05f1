#pragma once

#include <string>

namespace Zandrix {

/// A filter of what counts toward a job.
class JobCondition {
public:
    virtual ~JobCondition() = default;
    /// Called when the job starts.
    virtual void Start() {}
    /// The filter as the job briefing shows it.
    virtual std::string GetOutline() const = 0;
};

}  // namespace Zandrix

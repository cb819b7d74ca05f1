#pragma once

#include "progression/JobRestriction.h"

namespace Zandrix {

/// The restriction "without bombs": firing a bomb fails the job.
class WithoutBombsJobRestriction final : public JobRestriction {
public:
    std::string GetOutline() const override { return "without bombs"; }
};

}  // namespace Zandrix

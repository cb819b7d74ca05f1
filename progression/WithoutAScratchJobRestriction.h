#pragma once

#include "progression/JobRestriction.h"

namespace Zandrix {

/// The restriction "without a Scratch": a traffic car touching the player's car body fails the
/// job.
class WithoutAScratchJobRestriction final : public JobRestriction {
public:
    std::string GetOutline() const override { return "without a Scratch"; }
};

}  // namespace Zandrix

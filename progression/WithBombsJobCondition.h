#pragma once

#include "progression/JobCondition.h"

namespace Zandrix {

/// The condition "with bombs": only what the player's bomb destroys counts.
class WithBombsJobCondition final : public JobCondition {
public:
    static constexpr const char* outlineTemplate = "with bombs";

    std::string GetOutline() const override { return outlineTemplate; }
    /// Shows the HUD with "with bombs" as its restriction line.
    void Start() override;
};

}  // namespace Zandrix

#pragma once

#include "progression/Job.h"

namespace Zandrix {

/// After a wreck, drive the police car that is offered into a roadblock.
class StealPoliceVehicleJob final : public Job {
public:
    static constexpr const char* outlineTemplate =
        "After wrecking your car, steal a police cruiser and destroy a roadblock";

    StealPoliceVehicleJob() = default;
    explicit StealPoliceVehicleJob(int jobReward) : Job(jobReward) {}

    std::string GetOutline() const override { return Job::GetOutline() + outlineTemplate; }
    /// The common start, then the HUD with "Steal" and "a police vehicle".
    void Start() override;
    /// The common failure, then every routine of the job manager stops.
    void Fail() override;
};

}  // namespace Zandrix

#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace Zandrix {

class VehicleController;

/// What a run of the automatic player went through, as the game shows it: the chases (the
/// traffic director's mode), the heat level reached, the bombs fired and picked up (the car's
/// load going down and up) and the coins and briefcases driven over.
class AutoPlayTally {
public:
    /// Forgets the last run.
    void Reset();
    /// One frame of the run; runSeconds is the game time since its start.
    void Observe(const zx::Engine& engine, const VehicleController& car, float runSeconds);
    /// A chase is under way.
    bool chasing() const { return chasing_; }
    /// The part of the run's line that tells it, as "chases 1 (first at 24.3 s, 1 over), heat
    /// 2, bombs fired 2 (1 in chases), bombs picked up 1, coins picked up 0".
    std::string Summary() const;

private:
    bool chasing_ = false;
    int chases_ = 0;
    int chasesOver_ = 0;
    float firstChaseAt_ = 0.0f;
    int heat_ = 1;
    int bombsFired_ = 0;
    int bombsInChases_ = 0;
    int bombsPicked_ = 0;
    int coinsPicked_ = 0;
    const VehicleController* car_ = nullptr;
    int bombs_ = 0;
    std::vector<zx::Ref<zx::GameObject>> touching_;  // coins and briefcases on the car
};

}  // namespace Zandrix

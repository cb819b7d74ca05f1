#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "road/LaneOccupationChecker.h"

namespace Zandrix {

/// A lane spawn point, one per lane in the rows above and below the screen that the traffic
/// director holds. Traffic, chasers, police and pick-ups are placed on a point whose occupancy
/// trigger reports it free.
class LaneSpawn : public zx::Component {
public:
    /// The occupancy trigger that watches this point.
    zx::Ref<LaneOccupationChecker> CanSpawn;

    /// World position of the point.
    zx::Vec3 position() const { return transform().position(); }
    /// Place of this point in the LaneSpawnsAhead row of the nearest traffic director on this
    /// object or above it (0 is the leftmost lane); -1 with the error "Non-existent lane" when it
    /// is not in that row.
    int index() const;
};

}  // namespace Zandrix

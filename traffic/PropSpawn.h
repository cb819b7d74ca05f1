#pragma once

#include "engine/core/Component.h"
#include "traffic/PropSpawner.h"

namespace Zandrix {

/// Marker of a prop spawn point on a road chunk.
class PropSpawn : public zx::Component {
public:
    /// The side of the road the point is on.
    enum class Side : int { Left = 0, Right = 1 };

    Side side = Side::Left;
    PropSpawner::PropType type = PropSpawner::PropType::Thin;
};

}  // namespace Zandrix

#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Zandrix {

/// A preview aid for laying out spawn points: one copy of a prop on every point.
class PropSpawnTester : public zx::Component {
public:
    /// Template of the prop to lay.
    std::string Prop;
    /// Its children are the points.
    zx::Ref<zx::GameObject> PropPositionsParent;
    /// Parent of the copies.
    zx::Ref<zx::GameObject> PropHolder;

    /// For each child of PropPositionsParent, a copy of Prop under PropHolder at the child's
    /// world position, named like the child.
    void SpawnAllProps();
};

/// Marks an object for the prop tools; it does nothing.
class PropSpawnChecker : public zx::Component {};

}  // namespace Zandrix

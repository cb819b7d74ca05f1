#pragma once

#include <string>
#include <vector>

#include "traffic/BarrierTier.h"
#include "traffic/PropSpawner.h"

namespace zx {
class Engine;
}

namespace Zandrix {

/// The templates of what stands beside and over the road: natural props, set pieces, bridges
/// and roadblock barriers. A configuration record filled where the templates are registered.
class PropLibrary {
public:
    /// A natural prop template with the flags of its Prop, recorded when it was registered, so
    /// that a pick needs no copy of it.
    struct NaturalProp {
        std::string Template;
        PropSpawner::PropType type = PropSpawner::PropType::Thin;
        bool LeftSideOnlyProp = false;
        bool RightSideOnlyProp = false;
        bool IsImmovableProp = false;
    };

    /// Overhead bridges.
    std::vector<std::string> Bridges;
    /// Set-piece templates.
    std::string TrainCrossing;
    std::string GasStation;
    std::string ChickenCoop;
    /// Whole-chunk templates (the big crossing is held but not placed).
    std::string BigCrossingRoadChunk;
    std::string DinerChunkRoadChunk;
    std::string ShedRoadChunk;
    /// The natural props of the chunks' spawn points.
    std::vector<NaturalProp> NaturalProps;
    /// Roadblock barriers.
    std::string WoodenBarrier;
    std::string ConcreteBarrier;

    /// A natural prop drawn uniformly among those of the size class that may stand on that
    /// side (immovable ones only when canBeDangerous). Empty, with a logged error, when none.
    std::string GetNaturalProp(bool isRight, PropSpawner::PropType type, bool canBeDangerous) const;
    /// The barrier template of a tier: Wood the wooden, Concrete the concrete one. Any other
    /// value throws std::out_of_range.
    const std::string& GetBarrierPrefab(BarrierTier tier) const;
    /// One copy of every natural prop at its template's own position (a preview aid).
    void InstantiateAllNaturalProps(zx::Engine& engine) const;
};

}  // namespace Zandrix

/*
 * Filters the registered natural props by size, side and immovability for one spawn point and
 * draws one of the survivors; barrier tiers map straight to their template names. Only names leave
 * the pick, so the caller does the instantiating.
 */
#include "traffic/PropLibrary.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace Zandrix {

std::string PropLibrary::GetNaturalProp(bool isRight, PropSpawner::PropType type,
                                        bool canBeDangerous) const {
    // Pointers into NaturalProps, good only while that vector is unchanged; an entry registered
    // twice gets two chances.
    std::vector<const NaturalProp*> candidates;
    for (const NaturalProp& prop : NaturalProps) {
        if (prop.type != type || (isRight && prop.LeftSideOnlyProp) ||
            (!isRight && prop.RightSideOnlyProp) || (prop.IsImmovableProp && !canBeDangerous))
            continue;
        candidates.push_back(&prop);
    }
    if (candidates.empty()) {
        zx::Log::Error(std::string("No natural prop fits the ") + (isRight ? "right" : "left") +
                       (type == PropSpawner::PropType::Wide ? " wide" : " thin") + " spawn point");
        return {};
    }
    // The upper bound is exclusive: three candidates give an index of 0, 1 or 2.
    const int index = zx::Random::Range(0, static_cast<int>(candidates.size()));
    return candidates[static_cast<size_t>(index)]->Template;
}

const std::string& PropLibrary::GetBarrierPrefab(BarrierTier tier) const {
    switch (tier) {
        case BarrierTier::Wood:
            return WoodenBarrier;
        case BarrierTier::Concrete:
            return ConcreteBarrier;
    }
    // Reached only by a value outside the two tiers.
    throw std::out_of_range("barrierTier");
}

void PropLibrary::InstantiateAllNaturalProps(zx::Engine& engine) const {
    for (const NaturalProp& prop : NaturalProps)
        engine.Instantiate(prop.Template);
}

}  // namespace Zandrix

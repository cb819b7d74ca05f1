#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "traffic/CarSpawner.h"

namespace Zandrix {

/// Holder of an editor action that checks the traffic director's libraries; the game never
/// calls it.
class AssignCarSpawner : public zx::Component {
public:
    zx::Ref<Zandrix::CarSpawner> CarSpawner;

    /// The director's PopulateLibrariesIfTheyAreNull.
    void Do() {
        if (CarSpawner)
            CarSpawner->PopulateLibrariesIfTheyAreNull();
    }
};

}  // namespace Zandrix

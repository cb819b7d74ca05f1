#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Zandrix {

/// Shows one of its alternatives, drawn uniformly, each time its object is enabled.
class EnableRandomGOFromArrayOnEnable : public zx::Component {
public:
    std::vector<zx::Ref<zx::GameObject>> GameObjectPool;

    void OnEnabled() override;
};

}  // namespace Zandrix

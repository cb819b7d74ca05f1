#pragma once

#include "engine/core/Component.h"

namespace Zandrix {

/// Puts the "Canister Counter Panel" under its object when it starts, in modes where runs cost
/// fuel.
class InstantiateCanisterCounter : public zx::Component {
public:
    void OnStart() override;
};

}  // namespace Zandrix

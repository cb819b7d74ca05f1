#pragma once

#include "engine/core/Component.h"

namespace Zandrix {

/// Hides its object when runs cost no fuel.
class GasIndicator : public zx::Component {
public:
    void OnStart() override;
};

}  // namespace Zandrix

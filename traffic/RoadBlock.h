#pragma once

#include "engine/core/Component.h"
#include "traffic/CarConfig.h"

namespace Zandrix {

/// The layout of a roadblock: which of its three slots carry a car.
class RoadBlock : public zx::Component {
public:
    CarConfig Config;

    /// Logs Config.CarNumber() (an editor command).
    void ShowCarN() const;
};

}  // namespace Zandrix

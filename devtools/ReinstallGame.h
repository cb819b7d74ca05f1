#pragma once

#include "engine/core/Component.h"

namespace Zandrix {

/// Makes the game behave as on a first start.
class ReinstallGame : public zx::Component {
public:
    /// Deletes every key of the preferences store and opens the intro scene.
    void OnClick();
};

}  // namespace Zandrix

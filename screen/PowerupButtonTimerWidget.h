#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Zandrix {

/// The time left of a pregame powerup button's free use.
class PowerupButtonTimerWidget : public zx::Component {
public:
    zx::Ref<zx::Text> Text;
};

}  // namespace Zandrix

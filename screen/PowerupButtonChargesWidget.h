#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Zandrix {

/// The charges left on a pregame powerup button.
class PowerupButtonChargesWidget : public zx::Component {
public:
    zx::Ref<zx::Text> Text;
};

}  // namespace Zandrix

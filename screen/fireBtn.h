#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace Zandrix {

/// Holder of the driving screen's fire button; the player's car adds its bomb firing to the
/// button's click.
class fireBtn : public zx::Component {
public:
    zx::Ref<zx::Button> btn;
};

}  // namespace Zandrix

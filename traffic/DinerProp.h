#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Zandrix {

/// The diner's two side variants; which one shows is the chunk's choice.
class DinerProp : public zx::Component {
public:
    zx::Ref<zx::GameObject> LeftDiner;
    zx::Ref<zx::GameObject> RightDiner;
};

}  // namespace Zandrix

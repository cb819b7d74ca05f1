#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Zandrix {

/// The gas-station lane-bank chunk: the lane bank switches on the variant of its side.
class GasStation : public zx::Component {
public:
    zx::Ref<zx::GameObject> LeftGasStation;
    zx::Ref<zx::GameObject> RightGasStation;
};

}  // namespace Zandrix

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Zandrix {

/// The train-crossing set piece with its two trains; the game manager switches all three off
/// when it clears the road.
class TrainCrossing : public zx::Component {
public:
    zx::Ref<zx::GameObject> LeftTrain;
    zx::Ref<zx::GameObject> RightTrain;
};

}  // namespace Zandrix

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Zandrix {

/// The chicken-coop lane-bank chunk: the lane bank switches on the variant of its side.
class ChickenCoop : public zx::Component {
public:
    zx::Ref<zx::GameObject> LeftChickenCoop;
    zx::Ref<zx::GameObject> RightChickenCoop;
};

}  // namespace Zandrix

#pragma once

#include "traffic/Prop.h"

namespace Zandrix {

/// Base of the roadblock barriers; the game manager switches their objects off when it clears
/// the road.
class Barrier : public Prop {};

/// A roadblock barrier that breaks like any prop.
class WoodenBarrier : public Barrier {};

}  // namespace Zandrix

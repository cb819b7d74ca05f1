#pragma once

#include "engine/core/Component.h"

namespace Zandrix {

/// Base of the roadblock barriers; the game manager switches their objects off when it clears
/// the road.
class Barrier : public zx::Component {};

}  // namespace Zandrix

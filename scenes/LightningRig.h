#pragma once

#include "engine/core/Engine.h"

namespace Zandrix {

/// The heavy rain's lightning under parent, switched off: a white flash over the road, drawn
/// in the main camera's image under the driving interface, flashed by a FlashCanvasGroup with
/// three thunder claps. Returns the rig's object (the environment's FlashManager).
zx::GameObject& BuildLightning(zx::Engine& engine, zx::GameObject& parent);

}  // namespace Zandrix

#pragma once

#include "engine/core/Engine.h"

namespace Zandrix {

/// Registers the built-in interface resources that UserInterfaceResources names: the popup,
/// canister counter and message templates, and the "Texture Maps" record.
void RegisterInterfaceTemplates(zx::Engine& engine);

}  // namespace Zandrix

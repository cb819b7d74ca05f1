#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace Zandrix {

/// The intro's story lines.
const std::vector<std::string>& IntroLines();

/// The real "intro" and "settings" scenes, in place of their placeholders (register after
/// them).
void RegisterMenuScenes(zx::Engine& engine);

}  // namespace Zandrix

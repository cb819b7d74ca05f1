#pragma once

#include "engine/core/Engine.h"
#include "scenes/LaunchOptions.h"

namespace Zandrix {

/// Registers every scene and template of the game with the engine (the composition root).
void RegisterGame(zx::Engine& engine, const LaunchOptions& options);

/// Build index of the boot scene, the first one the program opens.
inline constexpr int kBootSceneIndex = 0;

}  // namespace Zandrix

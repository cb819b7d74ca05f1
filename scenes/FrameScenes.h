#pragma once

#include "engine/core/Engine.h"

namespace Zandrix {

/// Name of the boot scene (build index 0).
inline constexpr const char* kBootSceneName = "boot";

/// The templates of the process-wide managers built so far ("CoroutineRunner").
void RegisterFrameTemplates(zx::Engine& engine);
/// The boot scene: StartUp with the manager templates, then Loader.
void RegisterBootScene(zx::Engine& engine);
/// Placeholders of the eight scenes and "prize", each with its hub and ScenesToPreload.
void RegisterPlaceholderScenes(zx::Engine& engine);

}  // namespace Zandrix

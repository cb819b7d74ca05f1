#pragma once

#include "engine/core/Engine.h"

namespace Zandrix {

/// Name of the driving scene's sound rig: the audio manager with its holders, the police line
/// banks, the job feedback sounds and the horns, each source with the game's own sound.
inline constexpr const char* kAudioTemplate = "Audio";

/// Registers the "Audio" template.
void RegisterAudioTemplates(zx::Engine& engine);

}  // namespace Zandrix

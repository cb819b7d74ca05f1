#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace Zandrix {

/// The developer test screens, by scene name: the rewarded-video screen, the leaderboard and
/// statistics screen, the sprite-loading screen.
inline constexpr const char* kVideoTestScene = "videoTest";
inline constexpr const char* kSocialTestScene = "socialTest";
inline constexpr const char* kSpriteTestScene = "spriteTest";

/// Names of the developer test screens.
std::vector<std::string> DevSceneNames();

/// Registers the developer test screens and their templates (only in builds with the
/// developer tools).
void RegisterDevTools(zx::Engine& engine);

}  // namespace Zandrix

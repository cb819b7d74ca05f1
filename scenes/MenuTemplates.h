#pragma once

#include "engine/core/Engine.h"

namespace Zandrix {

/// Template names of the menus and transitions.
namespace MenuTemplateNames {
/// The game character's canvas (RavavCanvas) of the tip overlay and the intro.
inline constexpr const char* RavavCanvas = "Ravav Canvas";
/// The tip overlay manager, one of the start-up templates.
inline constexpr const char* LoadingScreen = "LoadingScreen";
}  // namespace MenuTemplateNames

/// The tips the overlay draws from.
const std::vector<std::string>& LoadingTips();

/// Registers the character canvas (unless a template of that name exists already) and the
/// loading screen.
void RegisterMenuTemplates(zx::Engine& engine);

}  // namespace Zandrix

#pragma once

#include "engine/core/Engine.h"

namespace Zandrix {

/// Template names of the character canvas and of one spoken line on it.
struct RavavTemplateNames {
    static constexpr const char* Canvas = "Ravav Canvas";
    static constexpr const char* Line = "Ravav Line";
};

/// Registers the character canvas (a full-screen canvas with background, poster, line holder,
/// loading mark and tap hint) and its line (a bubble image on the root, a text and its fade).
void RegisterRavavTemplates(zx::Engine& engine);

}  // namespace Zandrix

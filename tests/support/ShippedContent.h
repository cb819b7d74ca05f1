#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/services/Services.h"

namespace zxtest {

/// Serves the repository's content folder as the built-in files, as the program finds its own
/// beside it; the app-data folder stays the engine's temporary one.
inline void UseShippedContent(zx::Engine& engine) {
    zx::Services& services = engine.GetSystem<zx::Services>();
    zx::ServicesConfig config;
    config.dataDir = services.paths().dataFolder();
    config.builtInDir = ZANDRIX_CONTENT_DIR;
    config.headless = true;
    config.inMemory = true;
    services.Configure(config);
}

}  // namespace zxtest

#pragma once

#include "engine/core/Engine.h"
#include "engine/services/Services.h"

namespace zxtest {

/// Headless services with an in-memory store and analytics, in the engine's temporary app-data
/// folder, as the given platform (Android by default).
inline void UseInMemoryServices(zx::Engine& engine,
                                zx::PlatformIdentity platform = zx::ServicesConfig{}.platform) {
    zx::Services& services = engine.GetSystem<zx::Services>();
    zx::ServicesConfig config;
    config.dataDir = services.paths().dataFolder();
    config.headless = true;
    config.inMemory = true;
    config.platform = platform;
    services.Configure(config);
}

}  // namespace zxtest

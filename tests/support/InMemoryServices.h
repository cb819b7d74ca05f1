#pragma once

#include <memory>

#include "engine/core/Engine.h"
#include "engine/services/MemoryAnalytics.h"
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

/// Analytics kept in memory from here on; the events the services send, for the test to read.
inline zx::MemoryAnalytics* UseMemoryAnalytics(zx::Services& services) {
    auto memory = std::make_unique<zx::MemoryAnalytics>();
    zx::MemoryAnalytics* events = memory.get();
    services.SetAnalytics(std::move(memory));
    return events;
}

}  // namespace zxtest

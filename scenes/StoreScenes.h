#pragma once

namespace zx {
class Engine;
}

namespace Zandrix {

/// Registers the car store, the free-cash scene, the win-a-car draw and the arcade reward deck
/// in place of their placeholders.
void RegisterStoreScenes(zx::Engine& engine);

}  // namespace Zandrix

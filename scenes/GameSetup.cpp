#include "scenes/GameSetup.h"

namespace Zandrix {

void RegisterGame(zx::Engine& engine, const LaunchOptions& /*options*/) {
    // The boot scene; its start-up components arrive with the game frame.
    engine.RegisterScene("boot", kBootSceneIndex, [] {});
}

}  // namespace Zandrix

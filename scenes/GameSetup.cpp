#include "scenes/GameSetup.h"

#include "scenes/FrameScenes.h"

namespace Zandrix {

void RegisterGame(zx::Engine& engine, const LaunchOptions& /*options*/) {
    RegisterFrameTemplates(engine);
    RegisterBootScene(engine);
    // Replaced one by one as the scenes themselves are built.
    RegisterPlaceholderScenes(engine);
}

}  // namespace Zandrix

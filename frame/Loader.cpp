#include "frame/Loader.h"

#include "engine/core/Engine.h"

namespace Zandrix {

// Synchronous, single mode: the boot scene is replaced once its creation hooks have run.
void Loader::OnCreate() {
    gameObject().engine().LoadScene(kHomeSceneName);
}

}  // namespace Zandrix

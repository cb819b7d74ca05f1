/*
 * Loads the home scene through the engine that owns this object.
 */
#include "frame/LeaderBoardUI.h"

#include "engine/core/Engine.h"
#include "frame/SceneHandle.h"

namespace Zandrix {

void LeaderBoardUI::ReturnToMenu() {
    gameObject().engine().LoadScene(SceneNameOf(SceneHandle::Home));
}

}  // namespace Zandrix

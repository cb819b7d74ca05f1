/*
 * Wipes the stored preferences first and then loads the intro scene, so that scene starts without
 * them.
 */
#include "devtools/ReinstallGame.h"

#include "engine/core/Engine.h"
#include "engine/services/Services.h"
#include "frame/SceneHandle.h"

namespace Zandrix {

void ReinstallGame::OnClick() {
    zx::Services::Current().preferences().DeleteAll();
    gameObject().engine().LoadScene(SceneNameOf(SceneHandle::Intro));
}

}  // namespace Zandrix

/*
 * Hooks the click of a button on the same object to a scene load; without a button nothing is
 * hooked.
 */
#include "frame/SetScene.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"

namespace Zandrix {

void SetScene::OnClick() {
    gameObject().engine().LoadScene(SceneName);
}

void SetScene::OnStart() {
    if (zx::Button* button = GetComponent<zx::Button>())
        button->onClick.AddListener(*this, [this] { OnClick(); });
}

}  // namespace Zandrix

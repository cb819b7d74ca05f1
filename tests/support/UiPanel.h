#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace zxtest {

/// A canvas at the game's reference resolution (1080 x 1920) with a panel stretched over it,
/// as the driving scene's main panel.
inline zx::GameObject& MakeUiPanel(zx::Engine& engine) {
    zx::GameObject& canvas = engine.CreateObject("UiCanvas");
    canvas.AddComponent<zx::Canvas>();
    canvas.AddComponent<zx::CanvasScaler>().referenceResolution = {1080.0f, 1920.0f};
    zx::GameObject& panel = engine.CreateObject("Panel");
    panel.transform().SetParent(&canvas.transform(), false);
    panel.AddComponent<zx::RectTransform>().Stretch();
    return panel;
}

}  // namespace zxtest

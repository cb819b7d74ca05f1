#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Affine2.h"
#include "engine/render/ScreenLayer.h"
#include "engine/ui/UiNode.h"

namespace zx {

class Camera;

/// How a canvas is placed on the screen.
enum class RenderMode {
    ScreenSpaceOverlay,  ///< over the whole window, after every camera
    ScreenSpaceCamera,   ///< over a camera's rectangle, inside its image (before its effects)
};

/// The root of an interface: its elements are drawn in sibling order (later siblings on top)
/// and take pointer events front to back. A CanvasScaler on the same object sets its units.
class Canvas : public Component, public ScreenLayer {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    /// The camera of a camera canvas; without an enabled one it draws as an overlay.
    Ref<Camera> worldCamera;
    /// Among canvases of the same camera (or the overlay), higher draws on top.
    int sortingOrder = 0;

    /// Screen pixels per canvas unit.
    float scaleFactor() const;
    /// The canvas's size in canvas units.
    Vec2 size() const;
    /// The screen's width in canvas units.
    float screenWidth() const { return size().x; }
    /// The screen pixels the canvas covers.
    Rect screenArea() const;
    /// Canvas units (origin bottom left) to screen pixels.
    Affine2 canvasToScreen() const;
    /// A screen point in canvas units.
    Vec2 ScreenToCanvasPoint(Vec2 screen) const;

    /// This frame's elements (see CollectUiNodes).
    const std::vector<UiNode>& Layout();

    const Camera* layerCamera() const override;
    int layerOrder() const override { return sortingOrder; }
    void BuildLayer(QuadBatch& batch, FontCache& fonts) override;

    void OnEnabled() override;
    void OnDisabled() override;

private:
    std::vector<UiNode> nodes_;
};

}  // namespace zx

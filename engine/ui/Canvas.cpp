/*
 * Places an interface on the screen and turns its elements into quads. Everything starts from
 * screenArea, a camera's rectangle or the whole window, from which the scale, the size and the map
 * to pixels are worked out anew on each call. BuildLayer lays the nodes out and lets each visible
 * graphic add its quads. Enabling and disabling the component register and remove it with the
 * renderer and the UI event system.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEventSystem.h"

namespace zx {

const Camera* Canvas::layerCamera() const {
    if (renderMode != RenderMode::ScreenSpaceCamera)
        return nullptr;
    // A missing, inactive or disabled camera gives null, and screenArea then falls back to the
    // whole window.
    const Camera* c = worldCamera.Get();
    return c && c->isActiveAndEnabled() ? c : nullptr;
}

Rect Canvas::screenArea() const {
    if (const Camera* c = layerCamera())
        return c->pixelRect();
    const Renderer& r = gameObject().engine().GetSystem<Renderer>();
    return {0, 0, static_cast<float>(r.screenWidth()), static_cast<float>(r.screenHeight())};
}

float Canvas::scaleFactor() const {
    const CanvasScaler* s = GetComponent<CanvasScaler>();
    if (!s || !s->enabled())
        return 1.0f;
    const Rect a = screenArea();
    return s->ScaleFor({a.width, a.height});
}

Vec2 Canvas::size() const {
    const Rect a = screenArea();
    const float k = scaleFactor();
    return {a.width / k, a.height / k};
}

Affine2 Canvas::canvasToScreen() const {
    const Rect a = screenArea();
    const float k = scaleFactor();
    // Scales first, then moves: with scale 2 and an area starting at x = 100, canvas x = 10 lands
    // on pixel 120.
    return Affine2::Translate({a.x, a.y}) * Affine2::Scale({k, k});
}

Vec2 Canvas::ScreenToCanvasPoint(Vec2 screen) const {
    return canvasToScreen().Inverse().Apply(screen);
}

const std::vector<UiNode>& Canvas::Layout() {
    // Refills the one member vector, so the returned reference shows the newest layout, not a
    // snapshot.
    CollectUiNodes(*this, nodes_);
    return nodes_;
}

void Canvas::BuildLayer(QuadBatch& batch, FontCache& fonts) {
    for (const UiNode& node : Layout()) {
        if (node.alpha <= 0.0f)
            continue;
        Color tint = Color::White();
        // The button's tint reaches every graphic on its own object, not those of child objects;
        // without an active button they keep white, which changes nothing.
        if (const Button* b = node.object->GetComponent<Button>(); b && b->isActiveAndEnabled())
            tint = b->currentTint(node.interactable);
        for (const Graphic* g : node.object->GetComponents<Graphic>())
            if (g->isActiveAndEnabled())
                g->Build(batch, node, tint, fonts);
    }
}

void Canvas::OnEnabled() {
    gameObject().engine().GetSystem<Renderer>().Add(static_cast<ScreenLayer&>(*this));
    gameObject().engine().GetSystem<UiEventSystem>().Add(*this);
}

void Canvas::OnDisabled() {
    Engine& e = gameObject().engine();
    if (auto* r = e.FindSystem<Renderer>())
        r->Remove(static_cast<ScreenLayer&>(*this));
    if (auto* u = e.FindSystem<UiEventSystem>())
        u->Remove(*this);
}

}  // namespace zx

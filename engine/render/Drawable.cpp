/*
 * Ties a drawable to its engine's renderer: enabling adds it to the draw list, disabling removes
 * it, and sorting layer names are translated through the renderer's table.
 */
#include "engine/render/Drawable.h"

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace zx {

Renderer& Drawable::renderer() const {
    return gameObject().engine().GetSystem<Renderer>();
}

void Drawable::SetSortingLayer(std::string_view name) {
    sortingLayerId_ = renderer().sortingLayers().IdOf(name);
}

const std::string& Drawable::sortingLayerName() const {
    return renderer().sortingLayers().NameOf(sortingLayerId_);
}

void Drawable::OnEnabled() {
    renderer().Add(*this);
}

void Drawable::OnDisabled() {
    // Looked up with a null check, so disabling works without a renderer.
    if (auto* r = gameObject().engine().FindSystem<Renderer>())
        r->Remove(*this);
}

}  // namespace zx

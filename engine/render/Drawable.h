#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/render/Affine2.h"
#include "engine/render/QuadBatch.h"

namespace zx {

class Camera;
class FontCache;
class Renderer;
class SpriteLibrary;

/// What a drawable needs to add its quads for one camera.
struct DrawContext {
    QuadBatch& batch;      ///< quads in world units
    const Camera& camera;  ///< the camera being drawn
    Rect view;             ///< world rectangle the camera sees (axis-aligned)
    const SpriteLibrary& sprites;
    FontCache& fonts;
};

/// Base of everything drawn in the world (sprites, particles, trails, lines, text meshes).
/// Drawn back to front by sorting layer, then sorting order, then depth (higher z is farther).
/// Subclasses that override OnEnabled or OnDisabled call these first.
class Drawable : public Component {
public:
    /// Order within the sorting layer: higher draws over lower.
    int sortingOrder = 0;

    /// The sorting layer by name ("Default", "SignLayer", or any the game names).
    void SetSortingLayer(std::string_view name);
    const std::string& sortingLayerName() const;
    /// The sorting layer by id (0 is "Default").
    int sortingLayerId() const { return sortingLayerId_; }
    void SetSortingLayerId(int id) { sortingLayerId_ = id; }

    /// Adds this frame's quads for a camera.
    virtual void Draw(DrawContext& context) const = 0;
    /// The world rectangle this covers, for culling; false when it cannot tell (always drawn).
    virtual bool WorldBounds(Rect& /*out*/) const { return false; }

    void OnEnabled() override;
    void OnDisabled() override;

protected:
    /// The renderer of this object's engine.
    Renderer& renderer() const;
    /// Copies the sorting fields into a clone.
    void CopySortingTo(Drawable& to) const {
        to.sortingOrder = sortingOrder;
        to.sortingLayerId_ = sortingLayerId_;
    }

private:
    friend class Renderer;
    int sortingLayerId_ = 0;
    int slot_ = -1;          // place in the renderer's list while enabled
    uint64_t sequence_ = 0;  // first-enable order, the last tie-break of sorting
};

}  // namespace zx

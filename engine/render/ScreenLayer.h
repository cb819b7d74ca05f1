#pragma once

#include "engine/core/Math.h"

namespace zx {

class Camera;
class FontCache;
class QuadBatch;

/// Something drawn flat over a camera's view or over the whole window, in screen pixels
/// (the interface canvases). Registered with the renderer while enabled.
class ScreenLayer {
public:
    virtual ~ScreenLayer() = default;
    /// The camera whose image this is drawn into (before its screen effects), or null to draw
    /// over the whole window after every camera.
    virtual const Camera* layerCamera() const = 0;
    /// Higher draws later (on top) among layers of the same camera or of the overlay.
    virtual int layerOrder() const = 0;
    /// Adds the quads in screen pixels (origin bottom left of the window).
    virtual void BuildLayer(QuadBatch& batch, FontCache& fonts) = 0;
};

}  // namespace zx

#pragma once

#include <string>

#include "engine/core/Math.h"

namespace zx {
struct Image;
class Sprite;
}  // namespace zx

namespace Zandrix {

/// Where a car sprite's opaque edges are: the result of scanning the middle column and row for
/// the first pixel whose alpha is above 0.7 from each side. Pixel rows count from the bottom.
struct OpaqueEdges {
    int bottom = 0;  ///< y of the bottom edge on the middle column
    int top = 0;     ///< y of the top edge on the middle column
    int left = 0;    ///< x of the left edge on the middle row
    int right = 0;   ///< x of the right edge on the middle row
    int cx = 0;      ///< the middle column, width / 2
    int cy = 0;      ///< the middle row, height / 2

    /// The body box, in local units (100 pixels a unit), centre relative to the picture's
    /// centre.
    zx::Vec2 BodyCenter() const;
    zx::Vec2 BodySize() const;
};

/// Scans a picture for its opaque edges; an edge with no opaque pixel keeps its start value (the
/// picture's border on that side). With a log, each found edge is written to it.
OpaqueEdges ScanOpaqueEdges(const zx::Image& image, bool log = false);

/// What fitting a car to its sprite produces: the sizes and places that a car template stores.
struct VehicleFit {
    zx::Vec3 bodyCenter;      ///< BodyCollider centre
    zx::Vec3 bodySize;        ///< BodyCollider size (depth 1)
    zx::Vec3 frontCenter;     ///< FrontCollider centre, on the body's front edge
    zx::Vec3 frontSize;       ///< FrontCollider size
    zx::Vec3 backCenter;      ///< BackCollider centre, inside the sprite's rear edge
    zx::Vec3 backSize;        ///< BackCollider size
    zx::Vec3 triggerSize;     ///< BodyTrigger size, the sprite's box x 1.1, centred at 0
    zx::Vec3 rightHeadlight;  ///< local position of the right headlight
    zx::Vec3 leftHeadlight;   ///< local position of the left headlight
};

/// Fits a car to its gameplay sprite (its pixels, and its bounds for the trigger, the back strip
/// and the headlights). stripDepth is the y size of the front and back strips, which they keep.
/// Run when car templates are made, never while the game runs.
VehicleFit FitVehicleToSprite(const zx::Sprite& sprite, float stripDepth);

/// Headlight positions for sprite bounds of centre c and half size e.
zx::Vec3 RightHeadlightPosition(zx::Vec3 c, zx::Vec3 e);
zx::Vec3 LeftHeadlightPosition(zx::Vec3 c, zx::Vec3 e);

}  // namespace Zandrix

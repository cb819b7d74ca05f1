/*
 * Turns a car sprite into collider boxes and headlight positions. ScanOpaqueEdges finds the car's
 * edges in pixels, and OpaqueEdges converts them to units relative to the picture's middle.
 * FitVehicleToSprite joins that result with the sprite's bounds: the body and front strip follow
 * the opaque pixels, while the trigger, the back strip's centre and the headlights follow the
 * bounds.
 */
#include "road/SpriteFitting.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"

namespace Zandrix {

namespace {

constexpr float kPixelsPerUnit = 100.0f;

// Alpha runs from 0 to 255, so 179 (0.702) is the lowest value that counts as opaque; 178 (0.698)
// does not.
bool IsOpaque(const zx::Image& image, int x, int y) {
    return static_cast<double>(image.AlphaAt(x, y)) / 255.0 > 0.7;
}

}  // namespace

// With left 20, right 179 and cx 100 the middle is 99.5, which gives an x of -0.005 units.
zx::Vec2 OpaqueEdges::BodyCenter() const {
    const float centreX = left + std::fabs(static_cast<float>(right - left)) / 2.0f;
    const float centreY = bottom + std::fabs(static_cast<float>(top - bottom)) / 2.0f;
    return zx::Vec2(centreX - cx, centreY - cy) / kPixelsPerUnit;
}

// The size is the distance between the edge pixels' indices: 20 to 179 gives 1.59 units.
zx::Vec2 OpaqueEdges::BodySize() const {
    return zx::Vec2(static_cast<float>(right - left), static_cast<float>(top - bottom)) /
           kPixelsPerUnit;
}

OpaqueEdges ScanOpaqueEdges(const zx::Image& image, bool log) {
    const int w = image.width;
    const int h = image.height;
    OpaqueEdges e;
    e.cx = w / 2;
    e.cy = h / 2;
    e.bottom = 0;
    e.top = 2 * (h / 2) - 1;
    e.left = 0;
    e.right = 2 * (w / 2) - 1;
    // An empty picture must leave before the scans read a pixel; at 0 x 0 top and right are then
    // -1.
    if (w <= 0 || h <= 0)
        return e;
    // Each scan runs from the border inwards and stops at the first opaque pixel, so gaps inside
    // the car do not matter. Parts that stick out away from the middle column and row do not widen
    // the box.
    for (int y = 0; y < h; ++y)
        if (IsOpaque(image, e.cx, y)) {
            e.bottom = y;
            if (log)
                zx::Log::Info(zx::Format("Bottom: ({0}, {1})", e.cx, y));
            break;
        }
    for (int y = h - 1; y >= 0; --y)
        if (IsOpaque(image, e.cx, y)) {
            e.top = y;
            if (log)
                zx::Log::Info(zx::Format("Top: ({0}, {1})", e.cx, y));
            break;
        }
    for (int x = 0; x < w; ++x)
        if (IsOpaque(image, x, e.cy)) {
            e.left = x;
            if (log)
                zx::Log::Info(zx::Format("Left: ({0}, {1})", x, e.cy));
            break;
        }
    for (int x = w - 1; x >= 0; --x)
        if (IsOpaque(image, x, e.cy)) {
            e.right = x;
            if (log)
                zx::Log::Info(zx::Format("Right: ({0}, {1})", x, e.cy));
            break;
        }
    return e;
}

// With c at zero and e = (1, 2) this gives (0.5, 1.5), and the left one gives (-0.5, 1.5).
zx::Vec3 RightHeadlightPosition(zx::Vec3 c, zx::Vec3 e) {
    const zx::Vec3 m = c + e;
    return e - zx::Vec3(m.x / 2.0f, 0.0f, 0.0f) - zx::Vec3(0.0f, 0.5f, 0.0f);
}

zx::Vec3 LeftHeadlightPosition(zx::Vec3 c, zx::Vec3 e) {
    const zx::Vec3 m = c + e;
    return e + zx::Vec3(-3.0f * m.x / 2.0f, 0.0f, 0.0f) - zx::Vec3(0.0f, 0.5f, 0.0f);
}

VehicleFit FitVehicleToSprite(const zx::Sprite& sprite, float stripDepth) {
    const OpaqueEdges edges = ScanOpaqueEdges(sprite.image());
    const zx::Vec3 c(sprite.boundsCenter(), 0.0f);
    const zx::Vec3 e(sprite.boundsExtents(), 0.0f);
    VehicleFit fit;
    fit.bodyCenter = zx::Vec3(edges.BodyCenter(), 0.0f);
    fit.bodySize = zx::Vec3(edges.BodySize(), 1.0f);
    // The strip is one depth shorter than the body at each end: width 1.59 and depth 0.1 give
    // 1.39. The body must be wider than two depths for this to stay positive.
    fit.frontSize = zx::Vec3(fit.bodySize.x - 2.0f * stripDepth, stripDepth, 1.0f);
    fit.frontCenter = zx::Vec3(fit.bodyCenter.x, fit.bodyCenter.y + fit.bodySize.y / 2.0f, 0.0f);
    fit.backSize = fit.frontSize;
    const zx::Vec3 m = c + e;
    // The x terms reduce to c.x. In y the strip sits wholly inside the bounds: with e.y 2 and
    // depth 0.1 its centre is -1.95.
    fit.backCenter = zx::Vec3(-e.x + m.x, -e.y + stripDepth / 2.0f, -e.z);
    fit.triggerSize = zx::Vec3(e.x * 2.0f, e.y * 2.0f, 0.0f) * 1.1f;
    fit.rightHeadlight = RightHeadlightPosition(c, e);
    fit.leftHeadlight = LeftHeadlightPosition(c, e);
    return fit;
}

}  // namespace Zandrix

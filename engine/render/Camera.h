#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/render/Affine2.h"

namespace zx {

/// An orthographic camera looking along +z at the plane. Screen pixels have their origin at the
/// bottom left of the window; viewport coordinates run 0..1 across the camera's own rectangle.
class Camera : public Component {
public:
    /// How the camera's rectangle is prepared before drawing.
    enum class ClearFlags { SolidColor, DepthOnly, Nothing };

    /// Half the height of the view, in world units (13.97 units high by default).
    float orthographicSize = 6.985f;
    /// Colour the rectangle is cleared to.
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    ClearFlags clearFlags = ClearFlags::SolidColor;
    /// The part of the window drawn into, normalised (x, y, width, height in 0..1).
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
    /// Cameras draw in increasing depth.
    float depth = 0.0f;
    /// Object layers drawn: bit n for layer n.
    uint32_t cullingMask = 0xFFFFFFFFu;

    /// The main camera of the current engine: the first enabled camera tagged "MainCamera",
    /// else the first enabled camera; null when there is none.
    static Camera* main();

    /// The window's size in pixels (the headless screen size when no window is open).
    Vec2 screenSize() const;
    /// The drawn rectangle in screen pixels.
    Rect pixelRect() const;
    float pixelWidth() const { return pixelRect().width; }
    float pixelHeight() const { return pixelRect().height; }
    /// Width over height of the drawn rectangle.
    float aspect() const;
    /// World units of the view: height 2 x orthographicSize, width height x aspect.
    Vec2 viewSize() const;
    /// The world rectangle seen (bounds of the view, rotation included).
    Rect viewRect() const;

    /// World to viewport (0..1 across the rectangle); z becomes the distance ahead of the camera.
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    /// World to screen pixels; z becomes the distance ahead of the camera.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// Screen pixels to world; screen.z is the distance ahead of the camera.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    /// The map from world units to normalised device coordinates (-1..1 over the rectangle).
    Affine2 worldToClip() const;

    void OnEnabled() override;
    void OnDisabled() override;

private:
    Affine2 viewportToWorld() const;
};

}  // namespace zx

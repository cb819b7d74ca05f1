#pragma once

#include <optional>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "support/Pixels.h"

namespace zxtest {

/// The lines of lane marks above the car, in screen pixels from the left.
inline std::vector<int> LaneMarks(const zx::Image& frame) {
    const int asphalt = LumaPercentile(Samples(frame, 0.2f, 0.8f, 0.55f, 0.88f), 0.5f).luma();
    return BrightColumns(frame, 0.2f, 0.8f, 0.55f, 0.88f, asphalt + 60);
}

/// The mean colour of the middle of a sprite's picture (its inner 40 % each way), on screen
/// through the main camera and in the sprite itself.
struct SpriteColours {
    Rgb onScreen, own;
};

inline std::optional<SpriteColours> MeasureSprite(const zx::Image& frame,
                                                  const zx::SpriteRenderer& renderer) {
    SpriteColours out;
    const zx::Rect world = renderer.bounds();
    const zx::Camera* camera = zx::Camera::main();
    if (!renderer.sprite() || world.width <= 0.0f || !camera)
        return std::nullopt;
    const zx::Vec3 a = camera->WorldToScreenPoint({world.x, world.y, 0.0f});
    const zx::Vec3 b = camera->WorldToScreenPoint({world.xMax(), world.yMax(), 0.0f});
    const float w = static_cast<float>(frame.width), h = static_cast<float>(frame.height);
    const float cx = (a.x + b.x) / 2.0f / w, cy = (a.y + b.y) / 2.0f / h;
    const float hx = (b.x - a.x) * 0.2f / w, hy = (b.y - a.y) * 0.2f / h;
    out.onScreen = Mean(Samples(frame, cx - hx, cx + hx, cy - hy, cy + hy));
    out.own = Mean(Samples(renderer.sprite()->image(), 0.3f, 0.7f, 0.3f, 0.7f));
    return out;
}

}  // namespace zxtest

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace zx {

/// A picture in memory: 8-bit RGBA pixels, row 0 at the bottom (as textures are sampled).
struct Image {
    int width = 0;                 ///< in pixels
    int height = 0;                ///< in pixels
    std::vector<uint32_t> pixels;  ///< packed as Color::ToRgba32, width * height of them

    Image() = default;
    Image(int w, int h, Color fill = Color::Clear())
        : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill.ToRgba32()) {}

    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    void Set(int x, int y, uint32_t rgba) {
        if (Contains(x, y))
            pixels[static_cast<size_t>(y) * width + x] = rgba;
    }
    /// Alpha of a pixel, 0..255.
    uint8_t AlphaAt(int x, int y) const { return static_cast<uint8_t>(At(x, y) >> 24); }
};

/// A named sprite picture as the game's art code makes it.
struct SpriteImage {
    std::string name;              ///< look-up name of the sprite
    Image image;                   ///< its pixels
    float pixelsPerUnit = 100.0f;  ///< pixels per world unit
    Vec2 pivot{0.5f, 0.5f};        ///< normalised pivot within the picture
};

}  // namespace zx

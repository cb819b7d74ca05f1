#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace zx {

class Texture;

/// One corner of a drawn quad: position (world units or pixels, by pass), texture coordinate,
/// 8-bit colour and the sprite look (saturation, brightness, contrast; 1 leaves it alone).
struct QuadVertex {
    float x, y;
    float u, v;
    uint32_t rgba;
    float saturation, brightness, contrast;
};

/// The look applied to a quad's colours in the shader.
struct SpriteLook {
    float saturation = 1.0f;
    float brightness = 1.0f;
    float contrast = 1.0f;
};

/// Quads in drawing order, grouped into runs that share a texture: each run is one draw call.
class QuadBatch {
public:
    struct Run {
        const Texture* texture;
        uint32_t firstQuad;
        uint32_t quadCount;
    };

    void Clear() {
        vertices_.clear();
        runs_.clear();
    }
    /// Four vertices to fill, counter-clockwise from the bottom left; valid until the next add.
    QuadVertex* AddQuad(const Texture* texture);
    /// A quad from its four corners (bl, br, tr, tl), texture rectangle and colour.
    void AddQuad(const Texture* texture, const Vec2 (&corners)[4], Vec2 uvMin, Vec2 uvMax,
                 uint32_t rgba, SpriteLook look = {});

    const std::vector<QuadVertex>& vertices() const { return vertices_; }
    const std::vector<Run>& runs() const { return runs_; }
    size_t quadCount() const { return vertices_.size() / 4; }
    bool empty() const { return vertices_.empty(); }

private:
    std::vector<QuadVertex> vertices_;
    std::vector<Run> runs_;
};

}  // namespace zx

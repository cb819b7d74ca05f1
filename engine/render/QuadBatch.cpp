/*
 * Appends quads to one vertex list and extends the last run while the texture repeats. Drawing
 * order is kept, so textures A, A, B, A make three runs.
 */
#include "engine/render/QuadBatch.h"

namespace zx {

QuadVertex* QuadBatch::AddQuad(const Texture* texture) {
    const auto quad = static_cast<uint32_t>(vertices_.size() / 4);
    if (runs_.empty() || runs_.back().texture != texture)
        runs_.push_back({texture, quad, 0});
    runs_.back().quadCount++;
    vertices_.resize(vertices_.size() + 4);
    // Taken after the resize, which may move the whole list.
    return &vertices_[vertices_.size() - 4];
}

void QuadBatch::AddQuad(const Texture* texture, const Vec2 (&corners)[4], Vec2 uvMin, Vec2 uvMax,
                        uint32_t rgba, SpriteLook look) {
    QuadVertex* v = AddQuad(texture);
    const Vec2 uv[4] = {
        {uvMin.x, uvMin.y}, {uvMax.x, uvMin.y}, {uvMax.x, uvMax.y}, {uvMin.x, uvMax.y}};
    for (int i = 0; i < 4; ++i)
        v[i] = {corners[i].x, corners[i].y,    uv[i].x,         uv[i].y,
                rgba,         look.saturation, look.brightness, look.contrast};
}

}  // namespace zx

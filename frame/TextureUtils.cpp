/*
 * Builds a mirrored copy of a texture pixel by pixel, keeping its size and smoothing setting.
 */
#include "frame/TextureUtils.h"

namespace Zandrix {

std::unique_ptr<zx::Texture> TextureUtils::FlipTexture(const zx::Texture& texture) {
    const zx::Image& from = texture.image();
    zx::Image flipped(from.width, from.height);
    // With a width of 4, column 0 lands in column 3 and column 1 in column 2.
    for (int y = 0; y < from.height; ++y)
        for (int x = 0; x < from.width; ++x)
            flipped.Set(from.width - 1 - x, y, from.At(x, y));
    auto result = std::make_unique<zx::Texture>(std::move(flipped), texture.smooth());
    result->MarkChanged();
    return result;
}

}  // namespace Zandrix

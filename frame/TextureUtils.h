#pragma once

#include <memory>

#include "engine/render/Texture.h"

namespace Zandrix {

/// Texture helpers.
struct TextureUtils {
    /// A new texture, mirrored left to right: the pixel at (x, y) lands at (width - 1 - x, y).
    /// The given texture is unchanged; the new one is marked for upload.
    static std::unique_ptr<zx::Texture> FlipTexture(const zx::Texture& texture);
};

}  // namespace Zandrix

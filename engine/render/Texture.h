#pragma once

#include <cstdint>

#include "engine/render/Image.h"

namespace zx {

/// Pixels to draw with, kept readable on the CPU. The GPU copy is made by the renderer when a
/// window draws, and refreshed whenever the pixels change (version).
class Texture {
public:
    explicit Texture(Image image = {}, bool smooth = true)
        : image_(std::move(image)), smooth_(smooth) {}
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// The pixels (row 0 at the bottom).
    const Image& image() const { return image_; }
    int width() const { return image_.width; }
    int height() const { return image_.height; }
    /// Replaces the pixels; the GPU copy follows at the next drawn frame.
    void SetImage(Image image) {
        image_ = std::move(image);
        ++version_;
    }
    /// Pixels to edit in place; call MarkChanged when done.
    Image& EditImage() { return image_; }
    void MarkChanged() { ++version_; }
    /// Bumped at every change of the pixels.
    uint32_t version() const { return version_; }
    /// Linear filtering (true) or nearest pixel.
    bool smooth() const { return smooth_; }

    /// The renderer's GPU handle and the version it holds (0: none yet).
    mutable unsigned gpuHandle = 0;
    mutable uint32_t gpuVersion = 0;

private:
    Image image_;
    bool smooth_ = true;
    uint32_t version_ = 1;
};

}  // namespace zx

#pragma once

#include <string>
#include <vector>

#include "engine/render/Affine2.h"
#include "engine/render/Image.h"

namespace zx {

class QuadBatch;
class Texture;

/// Every OpenGL call of the renderer: shaders, the quad buffers, texture uploads, off-screen
/// targets for screen effects and reading the frame back. Needs the window's current context;
/// GPU objects are left to the context's end (the window may close first).
class GlBackend {
public:
    /// An off-screen colour target.
    struct Target {
        unsigned framebuffer = 0;
        unsigned texture = 0;
        int width = 0;
        int height = 0;
    };
    /// The built-in full-screen passes.
    enum class Pass { Copy, Vignette, Desaturate, BrightnessContrast, Fade, BlurX, BlurY };
    /// Parameters of one pass.
    struct PassParams {
        float a = 0.0f;  ///< power, amount, brightness or spread
        float b = 1.0f;  ///< contrast
        Color color;     ///< fade colour
    };

    GlBackend() = default;
    GlBackend(const GlBackend&) = delete;
    GlBackend& operator=(const GlBackend&) = delete;

    /// Compiles the sprite shader and makes the buffers; false (logged) on failure. The screen
    /// passes' shaders are linked at their first use.
    bool Init();
    bool ready() const { return ready_; }

    /// Draws into the window (null) or a target, within a pixel rectangle of it.
    void Bind(const Target* target, Rect viewport);
    /// Fills the bound viewport with a colour.
    void Clear(Color color);
    /// Draws a batch; toClip maps the batch's coordinates to -1..1 over the viewport.
    /// Returns the number of draw calls.
    int Draw(const QuadBatch& batch, const Affine2& toClip);
    /// Runs a pass from a target's texture into the bound viewport; blend composites it over
    /// what is there.
    void RunPass(Pass pass, const Target& source, const PassParams& params, bool blend);
    /// An off-screen target of at least this size, by slot (0 and 1 ping-pong).
    Target& AcquireTarget(int slot, int width, int height);
    /// The window's pixels of a rectangle, row 0 at the bottom.
    Image ReadPixels(int width, int height);

private:
    void Upload(const Texture& texture);
    unsigned Program(Pass pass);

    bool ready_ = false;
    unsigned spriteProgram_ = 0;
    int spriteRow0_ = -1, spriteRow1_ = -1;
    unsigned passPrograms_[7] = {};
    bool passFailed_[7] = {};
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0, emptyVao_ = 0;
    size_t indexQuads_ = 0;
    Target targets_[2];
};

}  // namespace zx

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Font.h"
#include "engine/render/Image.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"

namespace zx {

class Camera;
class Drawable;
class GlBackend;
class ScreenLayer;
class Window;

/// Draws the world and the interface each frame: every enabled camera in depth order (its
/// drawables sorted and batched by texture, then the canvases drawn through it, then its screen
/// effects), then the overlay canvases; the frame is presented at the end of the frame, so
/// end-of-frame routines can still read it back. Without an open window it draws nothing, but
/// sprites, fonts, cameras and every component work the same.
class Renderer final : public EngineSystem {
public:
    explicit Renderer(Engine& engine);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Sprites by name.
    SpriteLibrary& sprites() { return sprites_; }
    const SpriteLibrary& sprites() const { return sprites_; }
    SortingLayers& sortingLayers() { return sortingLayers_; }
    FontCache& fonts() { return fonts_; }

    /// Whether frames are drawn (a window is open).
    bool drawing() const;
    /// Size of the screen in pixels: the window's drawable area, or the headless size.
    int screenWidth() const;
    int screenHeight() const;
    /// The screen size used without a window (1080 x 1920 unless set, as the input system).
    void SetHeadlessScreenSize(int width, int height);

    /// The first enabled camera tagged "MainCamera", else the first enabled camera, or null.
    Camera* mainCamera() const;
    /// Enabled cameras, in the order they were enabled.
    const std::vector<Camera*>& cameras() const { return cameras_; }

    /// Counts of the last drawn frame.
    struct FrameStats {
        int cameras = 0;
        int drawables = 0;  ///< drawn after culling, all cameras
        int quads = 0;
        int drawCalls = 0;
        int effectPasses = 0;
    };
    const FrameStats& lastFrame() const { return stats_; }

    /// Sorts and culls what a camera sees and adds its quads (world units) to batch. Needs no
    /// window; used for drawing and for tests and benchmarks.
    void BuildWorldBatch(const Camera& camera, QuadBatch& batch);
    /// Adds the quads of the layers drawn through a camera (null: the overlay), in pixels.
    void BuildLayerBatch(const Camera* camera, QuadBatch& batch);
    /// Builds every interface layer once without drawing, so that the glyphs and pictures
    /// the first frame shows exist before it. Touches no GL: the start runs it on the thread
    /// that prepares the game while the window opens.
    void Prepare();

    /// The current frame's pixels (drawing it now when it was not drawn yet this frame); an
    /// empty image, with a warning, when no window draws.
    Image ReadFrame();
    /// Writes the current frame to a PNG file; false (logged) when nothing is drawn or the
    /// file cannot be written.
    bool SaveScreenshot(const std::string& path);
    /// Writes an image to a PNG file; false (logged) on failure.
    static bool SavePng(const Image& image, const std::string& path);

    void Render() override;
    void EndFrame() override;

    // Registration, done by the components themselves while enabled.
    void Add(Drawable& drawable);
    void Remove(Drawable& drawable);
    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(ScreenLayer& layer);
    void Remove(ScreenLayer& layer);

private:
    struct Item {
        int layer;
        int order;
        float depth;
        uint64_t sequence;
        const Drawable* drawable;
    };
    struct LayerEntry {
        ScreenLayer* layer;
        uint64_t sequence;
    };
    Window* OpenWindow() const;
    bool EnsureGl();
    void DrawFrame();
    void DrawCamera(const Camera& camera);

    Engine& engine_;
    SpriteLibrary sprites_;
    SortingLayers sortingLayers_;
    FontCache fonts_;
    std::unique_ptr<GlBackend> gl_;
    bool glFailed_ = false;

    std::vector<Drawable*> drawables_;
    std::vector<Camera*> cameras_;
    std::vector<LayerEntry> layers_;
    uint64_t sequence_ = 0;

    std::vector<Item> items_;
    QuadBatch batch_;
    FrameStats stats_;
    bool frameDrawn_ = false;
    bool warnedHeadlessRead_ = false;
};

}  // namespace zx

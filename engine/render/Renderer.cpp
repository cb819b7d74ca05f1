/*
 * Draws a frame from the registered cameras, drawables and screen layers. For each camera in depth
 * order, DrawCamera batches the visible world, then the camera's layers, and runs its screen
 * effects; layers without a camera come last, over the whole window. GL is started at first need
 * by EnsureGl, and a failure is remembered. Render draws and EndFrame presents, with frameDrawn_
 * between them, so a screenshot can reuse a frame that is not yet presented.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/GlBackend.h"
#include "engine/render/ScreenEffect.h"
#include "engine/render/ScreenLayer.h"
#include "engine/render/Window.h"

namespace zx {

namespace {
// Touching edges count as overlap, so a box of no size on the border of the view is kept.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x <= b.xMax() && b.x <= a.xMax() && a.y <= b.yMax() && b.y <= a.yMax();
}

// Whole pixels, so that viewports and targets line up.
Rect Snap(const Rect& r) {
    // Rounds the edges, not the size, so neighbours that share an edge at 100.5 both get 101, with
    // no gap or overlap.
    const float x0 = std::round(r.x), y0 = std::round(r.y);
    return {x0, y0, std::round(r.xMax()) - x0, std::round(r.yMax()) - y0};
}

// Maps window pixels of a rectangle to -1..1.
Affine2 PixelsToClip(const Rect& area) {
    // Read from right to left: for an area starting at 100 and 200 wide, x = 200 becomes 100, then
    // 1, then 0, the middle.
    return Affine2::Translate({-1.0f, -1.0f}) *
           Affine2::Scale({2.0f / area.width, 2.0f / area.height}) *
           Affine2::Translate({-area.x, -area.y});
}

// SDL_image is opened at the first screenshot, not linked: the image libraries it needs would
// be loaded at every start-up, and it writes only the pictures that few runs ask for.
using SavePngFunction = decltype(&IMG_SavePNG);

SavePngFunction OpenSavePng() {
    void* library = dlopen("libSDL2_image-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        Log::Error(std::string("Cannot open the picture writer: ") + dlerror());
        return nullptr;
    }
    // The library stays open for the process.
    return reinterpret_cast<SavePngFunction>(dlsym(library, "IMG_SavePNG"));
}

SavePngFunction SavePngApi() {
    // Opened once; a failure is kept as null too, so later calls do not try again.
    static const SavePngFunction save = OpenSavePng();
    return save;
}

struct PassStep {
    GlBackend::Pass pass;
    GlBackend::PassParams params;
};

GlBackend::PassParams Params(float a, float b = 1.0f, Color color = Color::Black()) {
    GlBackend::PassParams p;
    p.a = a;
    p.b = b;
    p.color = color;
    return p;
}

// Translates an effect into passes, appended in order so that effects chain. A shader name not
// listed here adds nothing.
void AppendPasses(const ScreenEffect& e, std::vector<PassStep>& out) {
    using P = GlBackend::Pass;
    if (e.shader == "Vignette") {
        out.push_back({P::Vignette, Params(std::clamp(e.GetFloat("_VignettePower"), 0.0f, 6.0f))});
    } else if (e.shader == "Desaturate") {
        out.push_back({P::Desaturate, Params(e.GetFloat("_Amount"))});
    } else if (e.shader == "BrightnessContrast") {
        out.push_back({P::BrightnessContrast,
                       Params(e.GetFloat("_Brightness", 1.0f), e.GetFloat("_Contrast", 1.0f))});
    } else if (e.shader == "Fade") {
        out.push_back({P::Fade, Params(e.GetFloat("_Amount"), 1.0f, e.GetColor("_Color"))});
    } else if (e.shader == "Blur") {
        // The blur is split into a horizontal and a vertical pass, the second working on the
        // result of the first.
        const float spread = e.GetFloat("_BlurSpread");
        out.push_back({P::BlurX, Params(spread)});
        out.push_back({P::BlurY, Params(spread)});
    }
}
}  // namespace

Renderer::Renderer(Engine& engine) : engine_(engine) {}

Renderer::~Renderer() = default;

// Null both when there is no window system and when its window is not open.
Window* Renderer::OpenWindow() const {
    Window* w = engine_.FindSystem<Window>();
    return w && w->isOpen() ? w : nullptr;
}

bool Renderer::drawing() const {
    return OpenWindow() != nullptr && !glFailed_;
}

// The window owns the screen size, headless too, so input and drawing always agree.
int Renderer::screenWidth() const {
    return engine_.GetSystem<Window>().width();
}

int Renderer::screenHeight() const {
    return engine_.GetSystem<Window>().height();
}

void Renderer::SetHeadlessScreenSize(int width, int height) {
    engine_.GetSystem<Window>().SetHeadlessSize(width, height);
}

// The first tagged camera in registration order, else the first registered, else null.
Camera* Renderer::mainCamera() const {
    for (Camera* c : cameras_)
        if (c->gameObject().CompareTag("MainCamera"))
            return c;
    return cameras_.empty() ? nullptr : cameras_.front();
}

// ---- Registration ----------------------------------------------------------------------------

void Renderer::Add(Drawable& d) {
    if (d.slot_ >= 0)
        return;
    // The number is given once and survives removal, so a drawable that is switched off and on
    // keeps its place among equals. Zero means never registered.
    if (d.sequence_ == 0)
        d.sequence_ = ++sequence_;
    d.slot_ = static_cast<int>(drawables_.size());
    drawables_.push_back(&d);
}

void Renderer::Remove(Drawable& d) {
    if (d.slot_ < 0)
        return;
    // The last drawable moves into the freed slot, so removal needs no search: removing A from A,
    // B, C leaves C, B. This shuffles the list, which is harmless because BuildWorldBatch sorts by
    // sequence. When d is itself the last, its slot is written here first, so the -1 must come at
    // the end.
    Drawable* last = drawables_.back();
    drawables_[static_cast<size_t>(d.slot_)] = last;
    last->slot_ = d.slot_;
    drawables_.pop_back();
    d.slot_ = -1;
}

void Renderer::Add(Camera& camera) {
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end())
        cameras_.push_back(&camera);
}

void Renderer::Remove(Camera& camera) {
    std::erase(cameras_, &camera);
}

void Renderer::Add(ScreenLayer& layer) {
    for (const LayerEntry& e : layers_)
        if (e.layer == &layer)
            return;
    // Unlike a drawable, a layer gets a new number each time it is added, so it goes above its
    // equals.
    layers_.push_back({&layer, ++sequence_});
}

void Renderer::Remove(ScreenLayer& layer) {
    std::erase_if(layers_, [&](const LayerEntry& e) { return e.layer == &layer; });
}

// ---- Building --------------------------------------------------------------------------------

void Renderer::BuildWorldBatch(const Camera& camera, QuadBatch& batch) {
    const Rect view = camera.viewRect();
    items_.clear();
    for (const Drawable* d : drawables_) {
        const GameObject& o = d->gameObject();
        // The layer picks a bit of the mask, layer 5 being the value 32; & 31 keeps the shift
        // within the 32 bits.
        if (!(camera.cullingMask & (1u << (o.layer & 31))))
            continue;
        Rect bounds;
        // Only a drawable that reports a box can be culled; one that returns false still gets its
        // Draw call.
        if (d->WorldBounds(bounds) && !Overlaps(bounds, view))
            continue;
        items_.push_back({sortingLayers_.OrderOf(d->sortingLayerId_), d->sortingOrder,
                          o.transform().position().z, d->sequence_, d});
    }
    // Sorting layer, then order, then depth, then sequence. The last step is needed because
    // std::sort does not keep the order of equals, and they could swap places between frames.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer)
            return a.layer < b.layer;
        if (a.order != b.order)
            return a.order < b.order;
        if (a.depth != b.depth)
            return a.depth > b.depth;  // farther first
        return a.sequence < b.sequence;
    });
    DrawContext context{batch, camera, view, sprites_, fonts_};
    for (const Item& item : items_)
        item.drawable->Draw(context);
    // Adds up over cameras, so a drawable seen by two counts twice.
    stats_.drawables += static_cast<int>(items_.size());
}

void Renderer::BuildLayerBatch(const Camera* camera, QuadBatch& batch) {
    // A null camera chooses the layers that belong to the window itself.
    std::vector<LayerEntry> chosen;
    for (const LayerEntry& e : layers_)
        if (e.layer->layerCamera() == camera)
            chosen.push_back(e);
    std::sort(chosen.begin(), chosen.end(), [](const LayerEntry& a, const LayerEntry& b) {
        const int oa = a.layer->layerOrder(), ob = b.layer->layerOrder();
        return oa != ob ? oa < ob : a.sequence < b.sequence;
    });
    for (const LayerEntry& e : chosen)
        e.layer->BuildLayer(batch, fonts_);
}

void Renderer::Prepare() {
    // The quads are thrown away: layers get built here without a GL context or a draw call.
    QuadBatch scratch;
    for (const Camera* c : cameras_) {
        BuildLayerBatch(c, scratch);
        scratch.Clear();
    }
    BuildLayerBatch(nullptr, scratch);
}

// ---- Drawing ---------------------------------------------------------------------------------

bool Renderer::EnsureGl() {
    Window* w = OpenWindow();
    if (!w || glFailed_)
        return false;
    // From here on EndFrame does the presenting, not the window.
    w->presentsItself = false;
    if (!gl_) {
        gl_ = std::make_unique<GlBackend>();
        if (!gl_->Init()) {
            Log::Error("The renderer could not start: nothing will be drawn");
            // Remembered so that later frames neither retry nor log again.
            glFailed_ = true;
            return false;
        }
    }
    return true;
}

void Renderer::DrawCamera(const Camera& camera) {
    const Rect px = Snap(camera.pixelRect());
    if (px.width < 1.0f || px.height < 1.0f)
        return;
    std::vector<PassStep> passes;
    // Effects run in the order of the components; those that are off or change nothing cost no
    // pass.
    for (const ScreenEffect* e : camera.gameObject().GetComponents<ScreenEffect>())
        if (e->isActiveAndEnabled() && e->ChangesImage())
            AppendPasses(*e, passes);

    const bool offscreen = !passes.empty();
    const int w = static_cast<int>(px.width), h = static_cast<int>(px.height);
    const Rect local{0, 0, px.width, px.height};
    if (offscreen)
        gl_->Bind(&gl_->AcquireTarget(0, w, h), local);
    else
        gl_->Bind(nullptr, px);
    // Without a solid background the window keeps what earlier cameras drew, but an offscreen
    // target has to be cleared to transparent, or it would still hold the image of its last use.
    if (camera.clearFlags == Camera::ClearFlags::SolidColor)
        gl_->Clear(camera.backgroundColor.WithAlpha(1.0f));
    else if (offscreen)
        gl_->Clear(Color::Clear());

    batch_.Clear();
    // World and layers need different matrices, so they are two draws. The first must be sent
    // before the shared batch is cleared for the second.
    BuildWorldBatch(camera, batch_);
    stats_.quads += static_cast<int>(batch_.quadCount());
    stats_.drawCalls += gl_->Draw(batch_, camera.worldToClip());
    batch_.Clear();
    BuildLayerBatch(&camera, batch_);
    stats_.quads += static_cast<int>(batch_.quadCount());
    stats_.drawCalls += gl_->Draw(batch_, PixelsToClip(px));
    stats_.cameras++;
    if (!offscreen)
        return;

    // The passes swap between targets 0 and 1, reading one while writing the other, and the last
    // writes to the window. Three passes go 0 to 1, 1 to 0, 0 to window; a single one goes
    // straight from 0 to the window.
    int source = 0;
    for (size_t i = 0; i < passes.size(); ++i) {
        const bool last = i + 1 == passes.size();
        const GlBackend::Target& src = gl_->AcquireTarget(source, w, h);
        if (last) {
            gl_->Bind(nullptr, px);
        } else {
            gl_->Bind(&gl_->AcquireTarget(1 - source, w, h), local);
        }
        gl_->RunPass(passes[i].pass, src, passes[i].params,
                     last && camera.clearFlags != Camera::ClearFlags::SolidColor);
        source = 1 - source;
        stats_.effectPasses++;
    }
}

void Renderer::DrawFrame() {
    const int width = screenWidth(), height = screenHeight();
    stats_ = {};
    const Rect full{0, 0, static_cast<float>(width), static_cast<float>(height)};
    // Black where no camera draws (the bands of a cropped view), unless one fills the window.
    bool covered = false;
    // One camera must fill the window by itself; two halves side by side still get the black
    // clear.
    for (const Camera* c : cameras_)
        covered = covered ||
                  (c->clearFlags == Camera::ClearFlags::SolidColor && Snap(c->pixelRect()) == full);
    gl_->Bind(nullptr, full);
    if (!covered)
        gl_->Clear(Color::Black());
    // Sorts a copy, because mainCamera depends on registration order. The stable sort also keeps
    // that order for cameras of equal depth.
    std::vector<Camera*> ordered = cameras_;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    for (const Camera* c : ordered)
        DrawCamera(*c);

    gl_->Bind(nullptr, full);
    batch_.Clear();
    BuildLayerBatch(nullptr, batch_);
    stats_.quads += static_cast<int>(batch_.quadCount());
    stats_.drawCalls += gl_->Draw(batch_, PixelsToClip(full));
    frameDrawn_ = true;
}

void Renderer::Render() {
    if (EnsureGl())
        DrawFrame();
}

void Renderer::EndFrame() {
    // Nothing is presented unless a frame was drawn since the last time.
    if (!frameDrawn_)
        return;
    frameDrawn_ = false;
    if (Window* w = OpenWindow())
        w->Present();
}

// ---- Screenshots -----------------------------------------------------------------------------

Image Renderer::ReadFrame() {
    if (!EnsureGl()) {
        if (!warnedHeadlessRead_)
            Log::Warning("No frame to read: nothing is drawn without a window");
        warnedHeadlessRead_ = true;
        return {};
    }
    // Draws only if this frame has not been drawn yet; otherwise the pixels of the waiting frame
    // are read.
    if (!frameDrawn_)
        DrawFrame();
    return gl_->ReadPixels(screenWidth(), screenHeight());
}

bool Renderer::SaveScreenshot(const std::string& path) {
    const Image frame = ReadFrame();
    // A width of 0 is how ReadFrame reports that nothing could be drawn.
    if (frame.width == 0)
        return false;
    return SavePng(frame, path);
}

bool Renderer::SavePng(const Image& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0) {
        Log::Error("Cannot write an empty image to " + path);
        return false;
    }
    const SavePngFunction savePng = SavePngApi();
    if (!savePng) {
        Log::Error("Cannot write " + path + ": no picture writer");
        return false;
    }
    // Four bytes per pixel in R, G, B, A order, to match the row copy below. Rows are copied one
    // at a time because the surface's pitch may be wider than the picture.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::Error(std::string("Cannot make a picture for ") + path + ": " + SDL_GetError());
        return false;
    }
    // PNG rows run from the top; ours from the bottom.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch,
                    &image.pixels[static_cast<size_t>(image.height - 1 - y) * image.width],
                    static_cast<size_t>(image.width) * 4);
    // Written beside the target and renamed when complete, so a failed write does not damage an
    // existing picture at that path.
    const std::string temp = path + ".tmp";
    const bool ok = savePng(s, temp.c_str()) == 0;
    // Freed before the result is checked, so both outcomes release it.
    SDL_FreeSurface(s);
    if (!ok) {
        Log::Error("Cannot write " + path + ": " + SDL_GetError());
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        // Logged before the cleanup, which reuses ec and would overwrite the reason.
        Log::Error("Cannot write " + path + ": " + ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace zx

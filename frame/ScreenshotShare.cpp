#include "frame/ScreenshotShare.h"

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/services/Services.h"

namespace Zandrix {
namespace {

// The frame as drawn so far, or an empty picture without a window.
zx::Image ReadFrame() {
    zx::Renderer* renderer = zx::Engine::Current().FindSystem<zx::Renderer>();
    return renderer ? renderer->ReadFrame() : zx::Image{};
}

// Writes the picture into the app-data folder; empty when there is none or it cannot be
// written.
std::string SaveScreenshot(const zx::Image& picture) {
    if (picture.width <= 0 || picture.height <= 0)
        return {};
    const std::string path =
        zx::Services::Current().paths().DataPath(ScreenshotShare::kScreenshotFile);
    return zx::Renderer::SavePng(picture, path) ? path : std::string{};
}

}  // namespace

void ScreenshotShare::TakeScreenshot() {
    StartRoutine(CaptureAtEndOfFrame());
}

zx::Routine ScreenshotShare::CaptureAtEndOfFrame() {
    co_await zx::EndOfFrame{};
    lastPicture_ = SaveScreenshot(ReadFrame());
    ScreenshotTaken(lastPicture_);
}

bool ScreenshotShare::ShareScreenshotNatively(std::string_view text) {
    const std::string_view shared = text.empty() && UseCustomShareText ? CustomShareText : text;
    return zx::Services::Current().share().Share(lastPicture_, shared);
}

bool ScreenshotShare::SharePicture(const zx::Image& picture, std::string_view title,
                                   std::string_view text) {
    if (!title.empty())
        zx::Log::Info("Share sheet: " + std::string(title));
    return zx::Services::Current().share().Share(SaveScreenshot(picture), text);
}

}  // namespace Zandrix

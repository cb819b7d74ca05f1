/*
 * Shows, replaces and removes spoken lines, each a copy of a prefab under LineHolder, and switches
 * the hint, the loading mark and the poster. Both hide calls go through FadeOutLines, whose
 * callback removes a faded line's images and, for a replacement, calls ShowLine. The callbacks for
 * lines and poster run later than the call that set them up, so they hold Refs and test them
 * before use.
 */
#include "screen/RavavCanvas.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "frame/CoroutineHelper.h"
#include "frame/Extensions.h"
#include "frame/FadeInUIElement.h"
#include "frame/FadeOutUIElement.h"
#include "frame/ViewportCropper.h"

namespace Zandrix {

void RavavCanvas::OnCreate() {
    const ViewportCropper* cropper = gameObject().engine().FindFirstOfType<ViewportCropper>();
    // Both first entries are checked before either is used: with one of them missing, neither the
    // match nor the camera is taken over.
    if (!cropper || cropper->CanvasScalers.empty() || !cropper->CanvasScalers.front() ||
        cropper->Cameras.empty() || !cropper->Cameras.front())
        return;
    if (auto* scaler = GetComponent<zx::CanvasScaler>())
        scaler->matchWidthOrHeight = cropper->CanvasScalers.front()->matchWidthOrHeight;
    if (auto* canvas = GetComponent<zx::Canvas>()) {
        canvas->renderMode = zx::RenderMode::ScreenSpaceCamera;
        canvas->worldCamera = cropper->Cameras.front();
    }
}

void RavavCanvas::OnStart() {
    StartRoutine(CoroutineHelper::WaitForEndOfFrameAndDo([this] {
        if (MainPanel)
            MainPanel->SetActive(true);
    }));
}

void RavavCanvas::ShowLine(const std::string& lineContent) {
    if (!LineHolder)
        return;
    zx::GameObject* line =
        gameObject().engine().Instantiate(RavavLinePrefab, &LineHolder->transform());
    if (!line)
        return;
    if (auto* text = line->GetComponentInChildren<zx::Text>(true)) {
        text->text = lineContent;
        text->color = zx::Color::White();
    }
}

void RavavCanvas::HideCurrentAndShowNextLine(const std::string& lineContent) {
    FadeOutLines(&lineContent);
}

void RavavCanvas::HideCurrentLine() {
    FadeOutLines(nullptr);
}

void RavavCanvas::FadeOutLines(const std::string* next) {
    if (!LineHolder)
        return;
    const zx::Ref<RavavCanvas> self = this;
    // The pointer is good only during this call while the callback runs later, so the text is
    // copied. Whether to show it is kept apart: a null next means remove only, while an empty
    // string still counts as a line to show.
    const bool showNext = next != nullptr;
    const std::string text = next ? *next : std::string();
    // The loop walks a copy of the child list, so it stays valid if a fade or its callback adds or
    // removes children of LineHolder.
    for (zx::Transform* child : std::vector<zx::Transform*>(LineHolder->transform().children())) {
        zx::GameObject& line = child->gameObject();
        if (!line.IsAlive())
            continue;
        auto* fade = line.GetComponentInChildren<FadeInUIElement>(true);
        // A child without a fade component is left as it is: it is not removed and no new line
        // follows it.
        if (!fade)
            continue;
        const zx::Ref<zx::GameObject> lineRef = &line;
        fade->AnimateOut([self, lineRef, showNext, text] {
            // The line may be gone by the time its fade ends. That skips only the clean-up; the
            // new line is shown all the same.
            if (lineRef)
                for (zx::UIImage* image : lineRef->GetComponentsInChildren<zx::UIImage>(true))
                    zx::Destroy(image->gameObject());
            if (self && showNext)
                self->ShowLine(text);
        });
    }
}

void RavavCanvas::HideTapShowLoading() {
    if (TapToContinue)
        TapToContinue->SetActive(false);
    if (Loading)
        Loading->SetActive(true);
}

void RavavCanvas::EnablePoster() {
    if (!Poster)
        return;
    Poster->gameObject().SetActive(true);
    // The wait outlasts this call, so the callback keeps its own Ref and does nothing if the
    // poster has been destroyed by then.
    const zx::Ref<FadeOutUIElement> poster = Poster;
    Extensions::WaitAndDo(*this, 0.1f, [poster] {
        if (poster)
            poster->AnimateOut([] {});
    });
}

}  // namespace Zandrix

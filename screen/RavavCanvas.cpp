#include "screen/RavavCanvas.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/Extensions.h"
#include "frame/ViewportCropper.h"

namespace Zandrix {
namespace {

constexpr float kLineHeight = 90.0f;
constexpr int kLineFontSize = 48;

}  // namespace

void RavavCanvas::OnCreate() {
    const ViewportCropper* cropper = gameObject().engine().FindFirstOfType<ViewportCropper>();
    if (!cropper)
        return;
    if (auto* canvas = GetComponent<zx::Canvas>()) {
        if (!cropper->Cameras.empty() && cropper->Cameras.front()) {
            canvas->renderMode = zx::RenderMode::ScreenSpaceCamera;
            canvas->worldCamera = cropper->Cameras.front();
        }
    }
    auto* scaler = GetComponent<zx::CanvasScaler>();
    if (scaler && !cropper->CanvasScalers.empty() && cropper->CanvasScalers.front())
        scaler->matchWidthOrHeight = cropper->CanvasScalers.front()->matchWidthOrHeight;
}

std::vector<zx::GameObject*> RavavCanvas::Lines() const {
    std::vector<zx::GameObject*> lines;
    if (LineHolder)
        for (zx::Transform* child : LineHolder->transform().children())
            if (child->gameObject().IsAlive())
                lines.push_back(&child->gameObject());
    return lines;
}

void RavavCanvas::ShowLine(std::string_view text) {
    if (!LineHolder)
        return;
    zx::GameObject& line = gameObject().engine().CreateObject("Line");
    line.transform().SetParent(&LineHolder->transform(), false);
    auto& rect = line.AddComponent<zx::RectTransform>();
    const int index = LineHolder->transform().childCount() - 1;
    rect.anchorMin = {0.0f, 1.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.pivot = {0.5f, 1.0f};
    rect.sizeDelta = {0.0f, kLineHeight};
    rect.anchoredPosition = {0.0f, -kLineHeight * static_cast<float>(index)};
    auto& label = line.AddComponent<zx::Text>();
    label.text = std::string(text);
    label.fontSize = kLineFontSize;
    label.alignment = zx::TextAnchor::MiddleCenter;
    label.color = zx::Color::White();
    label.raycastTarget = false;
}

void RavavCanvas::HideCurrentAndShowNextLine(std::string text) {
    StartRoutine(FadeLinesThenShow(std::move(text)));
}

zx::Routine RavavCanvas::FadeLinesThenShow(std::string text) {
    std::vector<zx::Ref<zx::Text>> fading;
    for (zx::GameObject* line : Lines())
        fading.emplace_back(line->GetComponent<zx::Text>());
    for (float t = 0.0f; t < kLineFadeSeconds && !fading.empty();) {
        co_await zx::NextFrame{};
        t += zx::Time::unscaledDeltaTime();
        for (auto& label : fading)
            if (label)
                label->SetAlpha(1.0f - std::min(1.0f, t / kLineFadeSeconds));
    }
    for (auto& label : fading)
        if (label)
            zx::Destroy(label->gameObject());
    ShowLine(text);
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
    Poster->SetActive(true);
    Extensions::WaitAndDoIgnoringTimeScale(*this, 0.1f, [this] { StartRoutine(FadePoster()); });
}

zx::Routine RavavCanvas::FadePoster() {
    zx::Ref<zx::GameObject> poster = Poster;
    zx::CanvasGroup* group = poster ? poster->GetComponent<zx::CanvasGroup>() : nullptr;
    if (!group && poster)
        group = &poster->AddComponent<zx::CanvasGroup>();
    zx::Ref<zx::CanvasGroup> fade = group;
    for (float t = 0.0f; t < kPosterFadeSeconds && fade;) {
        co_await zx::NextFrame{};
        t += zx::Time::unscaledDeltaTime();
        if (fade)
            fade->alpha = 1.0f - std::min(1.0f, t / kPosterFadeSeconds);
    }
    if (poster)
        poster->SetActive(false);
}

}  // namespace Zandrix

/*
 * Builds the video overlay from UI objects and runs it until it ends. Show creates the canvas, the
 * shade, the labels and the Skip button, then attaches the component that holds the countdown.
 * From there either OnFrame running out of time or a press on Skip reaches End, which removes the
 * overlay and reports the outcome to the ad service.
 */
#include "engine/services/VideoAdOverlay.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/services/LocalVideoAds.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace zx {
namespace {

RectTransform& Element(Engine& engine, Transform& parent, const char* name, Vec2 at, Vec2 size) {
    GameObject& o = engine.CreateObject(name);
    o.transform().SetParent(&parent, false);
    auto& rect = o.AddComponent<RectTransform>();
    rect.anchoredPosition = at;
    rect.sizeDelta = size;
    return rect;
}

Text& Label(Engine& engine, Transform& parent, const char* name, Vec2 at, Vec2 size, int fontSize) {
    auto& text = Element(engine, parent, name, at, size).gameObject().AddComponent<Text>();
    text.fontSize = fontSize;
    text.alignment = TextAnchor::MiddleCenter;
    text.color = Color::White();
    // Lets touches pass through the text, so a press on the Skip caption reaches the button behind
    // it.
    text.raycastTarget = false;
    return text;
}

}  // namespace

VideoAdOverlay& VideoAdOverlay::Show(Engine& engine, LocalVideoAds& ads) {
    GameObject& root = engine.CreateObject("Video Ad Overlay");
    engine.DontDestroyOnLoad(root);
    root.AddComponent<Canvas>().sortingOrder = kSortingOrder;
    root.AddComponent<CanvasScaler>().referenceResolution = {1080.0f, 1920.0f};

    RectTransform& shade = Element(engine, root.transform(), "Shade", {}, {});
    shade.Stretch();
    // Catches every touch, so nothing under the video reacts.
    shade.gameObject().AddComponent<UIImage>().color = Color{0.05f, 0.05f, 0.08f, 0.92f};

    Label(engine, root.transform(), "Title", {0, 300}, {1000, 120}, 64).text = "Rewarded video";
    Text& countdown = Label(engine, root.transform(), "Countdown", {0, 0}, {1000, 200}, 120);

    RectTransform& skip = Element(engine, root.transform(), "Skip", {380, 820}, {240, 110});
    skip.gameObject().AddComponent<UIImage>().color = Color{0.85f, 0.85f, 0.85f, 1.0f};
    auto& button = skip.gameObject().AddComponent<Button>();
    Label(engine, skip.transform(), "Caption", {}, {240, 110}, 48).text = "Skip";
    // Label makes white text, which would hardly show on the pale button.
    skip.gameObject().GetComponentInChildren<Text>()->color = Color{0.1f, 0.1f, 0.1f, 1.0f};

    auto& overlay = root.AddComponent<VideoAdOverlay>();
    overlay.ads_ = &ads;
    overlay.countdown_ = &countdown;
    countdown.text = std::to_string(static_cast<int>(kSeconds));
    button.onClick.AddListener(overlay, [&overlay] { overlay.Skip(); });
    return overlay;
}

void VideoAdOverlay::Skip() {
    End(false);
}

void VideoAdOverlay::OnFrame() {
    if (ended_)
        return;
    // Unscaled time keeps the countdown running while the game's time scale is zero.
    left_ -= gameObject().engine().time().unscaledDeltaTime;
    if (left_ <= 0.0f) {
        End(true);
        return;
    }
    // Rounds up, so 2.2 seconds left shows 3 and 0 is not shown while time remains.
    if (countdown_)
        countdown_->text = std::to_string(static_cast<int>(std::ceil(left_)));
}

// Reports one outcome per overlay: the flag is set before the service is told, so a further Skip
// or frame returns early. The reward goes out before the close. Since ads_ is read after Destroy,
// this relies on the engine keeping the component alive until the call returns.
void VideoAdOverlay::End(bool rewarded) {
    if (ended_)
        return;
    ended_ = true;
    gameObject().engine().Destroy(gameObject());
    if (rewarded)
        ads_->DeliverRewarded();
    ads_->DeliverClosed();
}

}  // namespace zx

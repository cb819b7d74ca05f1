/*
 * Builds the character screen's UI as two templates, one for the canvas and one for a single
 * spoken line. RegisterRavavTemplates hands the engine a builder for each, and both builders
 * compose their objects from the same two helpers, one making a placed rectangle and the other
 * putting centred text on it. The canvas refers to the line template by name, not by pointer, so
 * both must be registered before lines are spawned. The builders hold the engine by reference, so
 * it must outlive them.
 */
#include "scenes/RavavTemplates.h"

#include "art/Assets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "frame/FadeInUIElement.h"
#include "frame/FadeOutUIElement.h"
#include "screen/RavavCanvas.h"

namespace Zandrix {
namespace {

constexpr float kLineFadeSeconds = 0.4f;
constexpr float kPosterFadeSeconds = 1.0f;

// Parents the object before placing it, so at is an offset within the parent. Callers that go on
// to call Stretch pass empty values for both at and size.
zx::RectTransform& Element(zx::Engine& engine, zx::GameObject& parent, const char* name,
                           zx::Vec2 at, zx::Vec2 size) {
    zx::GameObject& o = engine.CreateObject(name);
    o.transform().SetParent(&parent.transform(), false);
    auto& rect = o.AddComponent<zx::RectTransform>();
    rect.anchoredPosition = at;
    rect.sizeDelta = size;
    return rect;
}

// The label ignores raycasts, so the words don't catch a tap meant for what lies beneath them.
zx::Text& Label(zx::GameObject& object, std::string text, int fontSize) {
    auto& label = object.AddComponent<zx::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.alignment = zx::TextAnchor::MiddleCenter;
    label.raycastTarget = false;
    return label;
}

void RegisterLine(zx::Engine& engine) {
    engine.RegisterTemplate(RavavTemplateNames::Line, [&engine](zx::GameObject& root) {
        auto& rect = root.AddComponent<zx::RectTransform>();
        // Leaves a margin round the 880 by 220 text: (940 - 880) / 2 = 30 at each side, (260 -
        // 220) / 2 = 20 above and below.
        rect.sizeDelta = {940.0f, 260.0f};
        auto& bubble = root.AddComponent<zx::UIImage>();
        bubble.SetSprite(Art::EnsureSprite(engine, "UI_Rounded"));
        bubble.color = zx::Color(0.0f, 0.0f, 0.0f, 0.35f);
        bubble.raycastTarget = false;
        zx::GameObject& text = Element(engine, root, "Text", {}, {880.0f, 220.0f}).gameObject();
        Label(text, "", 52).wrap = true;
        auto& fade = text.AddComponent<FadeInUIElement>();
        fade.Duration = kLineFadeSeconds;
    });
}

void RegisterCanvas(zx::Engine& engine) {
    engine.RegisterTemplate(RavavTemplateNames::Canvas, [&engine](zx::GameObject& root) {
        root.AddComponent<zx::RectTransform>();
        root.AddComponent<zx::Canvas>().sortingOrder = 50;
        root.AddComponent<zx::CanvasScaler>().referenceResolution = {1080.0f, 1920.0f};

        zx::RectTransform& panel = Element(engine, root, "MainPanel", {}, {});
        panel.Stretch();
        zx::GameObject& p = panel.gameObject();
        auto& background = p.AddComponent<zx::UIImage>();
        background.SetSprite(Art::EnsureSprite(engine, "UI_White"));
        background.color = zx::Color(0.09f, 0.11f, 0.18f, 1.0f);

        zx::RectTransform& portrait = Element(engine, p, "Ravav", {0.0f, 420.0f}, {420.0f, 420.0f});
        portrait.gameObject().AddComponent<zx::UIImage>().SetSprite(
            Art::EnsureSprite(engine, "UI_Circle"));
        // As wide as a line's bubble, 940, so the two widths need changing together.
        zx::RectTransform& lines = Element(engine, p, "Lines", {0.0f, -120.0f}, {940.0f, 600.0f});

        zx::RectTransform& loading =
            Element(engine, p, "Loading", {0.0f, -760.0f}, {600.0f, 90.0f});
        Label(loading.gameObject(), "Loading...", 44);
        loading.gameObject().SetActive(false);

        zx::RectTransform& poster = Element(engine, p, "Poster", {}, {});
        poster.Stretch();
        auto& posterImage = poster.gameObject().AddComponent<zx::UIImage>();
        posterImage.SetSprite(Art::EnsureSprite(engine, "UI_Panel"));
        posterImage.raycastTarget = false;
        auto& posterFade = poster.gameObject().AddComponent<FadeOutUIElement>();
        posterFade.Duration = kPosterFadeSeconds;
        poster.gameObject().SetActive(false);

        // Loading screens remove this direct child of the canvas by its text.
        zx::RectTransform& tap =
            Element(engine, root, "TapToContinue", {0.0f, -820.0f}, {800.0f, 90.0f});
        Label(tap.gameObject(), "Tap to continue", 44);

        auto& canvas = root.AddComponent<RavavCanvas>();
        canvas.MainPanel = &p;
        canvas.Poster = &posterFade;
        canvas.BackgroundImage = &background;
        canvas.RavavLinePrefab = RavavTemplateNames::Line;
        canvas.LineHolder = &lines.gameObject();
        canvas.Loading = &loading.gameObject();
        canvas.TapToContinue = &tap.gameObject();
        // Switched off last, once everything is wired. This hides the portrait, lines, loading
        // mark and poster, but not the tap hint, which hangs from the root.
        p.SetActive(false);
    });
}

}  // namespace

void RegisterRavavTemplates(zx::Engine& engine) {
    RegisterLine(engine);
    RegisterCanvas(engine);
}

}  // namespace Zandrix

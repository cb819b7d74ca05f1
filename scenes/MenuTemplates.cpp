#include "scenes/MenuTemplates.h"

#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "frame/LoadingScreen.h"
#include "frame/ResourceLoader.h"
#include "screen/RavavCanvas.h"

namespace Zandrix {
namespace {

zx::GameObject& Element(zx::Engine& engine, zx::GameObject& parent, const char* name) {
    zx::GameObject& o = engine.CreateObject(name);
    o.transform().SetParent(&parent.transform(), false);
    o.AddComponent<zx::RectTransform>();
    return o;
}

zx::Text& Caption(zx::GameObject& o, const char* text, int size) {
    auto& label = o.AddComponent<zx::Text>();
    label.text = text;
    label.fontSize = size;
    label.alignment = zx::TextAnchor::MiddleCenter;
    label.color = zx::Color::White();
    label.raycastTarget = false;
    return label;
}

// The character's canvas: a dark backdrop that takes the taps, the poster over it (off until
// shown), the story lines in the upper half, the loading mark and the tap hint at the bottom.
void BuildRavavCanvas(zx::Engine& engine, zx::GameObject& root) {
    auto& canvas = root.AddComponent<zx::Canvas>();
    canvas.sortingOrder = 10;
    root.AddComponent<zx::CanvasScaler>().referenceResolution = {1080.0f, 1920.0f};
    auto& ravav = root.AddComponent<RavavCanvas>();

    zx::GameObject& background = Element(engine, root, "BackgroundImage");
    background.GetComponent<zx::RectTransform>()->Stretch();
    auto& backdrop = background.AddComponent<zx::UIImage>();
    backdrop.color = zx::Color(0.07f, 0.08f, 0.12f, 1.0f);
    ravav.BackgroundImage = &backdrop;

    zx::GameObject& lines = Element(engine, root, "Lines");
    auto* linesRect = lines.GetComponent<zx::RectTransform>();
    linesRect->anchorMin = {0.05f, 0.35f};
    linesRect->anchorMax = {0.95f, 0.75f};
    linesRect->sizeDelta = {};
    ravav.LineHolder = &lines;

    zx::GameObject& loading = Element(engine, root, "Loading");
    auto* loadingRect = loading.GetComponent<zx::RectTransform>();
    loadingRect->SetAnchors({0.5f, 0.12f});
    loadingRect->sizeDelta = {600.0f, 90.0f};
    Caption(loading, "Loading...", 44);
    loading.SetActive(false);
    ravav.Loading = &loading;

    zx::GameObject& tap = Element(engine, root, "TapToContinue");
    auto* tapRect = tap.GetComponent<zx::RectTransform>();
    tapRect->SetAnchors({0.5f, 0.12f});
    tapRect->sizeDelta = {800.0f, 90.0f};
    Caption(tap, LoadingScreen::kTapToContinue, 44).color = zx::Color(1.0f, 0.85f, 0.3f, 1.0f);
    tap.SetActive(false);
    ravav.TapToContinue = &tap;

    // The poster: the character's night skyline in warm and dark bands, with the game's name.
    zx::GameObject& poster = Element(engine, root, "Poster");
    poster.GetComponent<zx::RectTransform>()->Stretch();
    poster.AddComponent<zx::UIImage>().color = zx::Color(0.85f, 0.35f, 0.15f, 1.0f);
    zx::GameObject& band = Element(engine, poster, "Skyline");
    auto* bandRect = band.GetComponent<zx::RectTransform>();
    bandRect->anchorMin = {0.0f, 0.0f};
    bandRect->anchorMax = {1.0f, 0.4f};
    bandRect->sizeDelta = {};
    band.AddComponent<zx::UIImage>().color = zx::Color(0.12f, 0.05f, 0.1f, 1.0f);
    zx::GameObject& title = Element(engine, poster, "Title");
    auto* titleRect = title.GetComponent<zx::RectTransform>();
    titleRect->SetAnchors({0.5f, 0.7f});
    titleRect->sizeDelta = {1000.0f, 200.0f};
    Caption(title, "ZANDRIX", 150);
    poster.SetActive(false);
    ravav.Poster = &poster;
}

}  // namespace

const std::vector<std::string>& LoadingTips() {
    static const std::vector<std::string> tips = {
        "Lift your finger to slow time and aim your bombs.",
        "Hit cars from the side: it costs you little or nothing.",
        "Rear-ending a car hurts your own car too.",
        "Every chase ends one heat level higher.",
        "Police cars ram you from behind. Keep moving!",
        "Briefcases, coins and bombs lie on the road: grab them.",
        "Fuel canisters refill one after another over time.",
        "Finish jobs to unlock powerups and the arcade mode.",
    };
    return tips;
}

void RegisterMenuTemplates(zx::Engine& engine) {
    if (!engine.HasTemplate(MenuTemplateNames::RavavCanvas))
        engine.RegisterTemplate(MenuTemplateNames::RavavCanvas, [&engine](zx::GameObject& root) {
            BuildRavavCanvas(engine, root);
        });
    engine.RegisterTemplate(MenuTemplateNames::LoadingScreen, [](zx::GameObject& root) {
        auto& loading = root.AddComponent<LoadingScreen>();
        loading.TipsContent = LoadingTips();
        loading.RavavCanvasGameObject = MenuTemplateNames::RavavCanvas;
        loading.Clip = ResourceKind<zx::AudioClip>::Load("Whoosh");
    });
}

}  // namespace Zandrix

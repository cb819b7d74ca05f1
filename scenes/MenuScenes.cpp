#include "scenes/MenuScenes.h"

#include <functional>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "frame/AsyncSceneLoaderHub.h"
#include "frame/Intro.h"
#include "frame/PlaySound.h"
#include "frame/ResourceLoader.h"
#include "frame/SceneHandle.h"
#include "progression/SettingsSceneCanvasController.h"
#include "scenes/MenuTemplates.h"

namespace Zandrix {
namespace {

using H = SceneHandle;

// Build indices as the placeholders had them: the boot scene is 0.
constexpr int kIntroBuildIndex = 5;
constexpr int kSettingsBuildIndex = 8;

// The switches' colours: the off mark is a dark red bar over the switch's right end.
constexpr zx::Color kStripeColor{0.16f, 0.45f, 0.75f, 1.0f};
constexpr zx::Color kOffMarkColor{0.55f, 0.08f, 0.08f, 1.0f};

struct Layout {
    zx::Engine& engine;

    zx::GameObject& Element(zx::GameObject& parent, const std::string& name, zx::Vec2 anchor,
                            zx::Vec2 size) {
        zx::GameObject& o = engine.CreateObject(name);
        o.transform().SetParent(&parent.transform(), false);
        auto& rect = o.AddComponent<zx::RectTransform>();
        rect.SetAnchors(anchor);
        rect.sizeDelta = size;
        return o;
    }
    zx::Text& Label(zx::GameObject& parent, const std::string& text, int size) {
        zx::GameObject& o = engine.CreateObject("Label");
        o.transform().SetParent(&parent.transform(), false);
        o.AddComponent<zx::RectTransform>().Stretch();
        auto& label = o.AddComponent<zx::Text>();
        label.text = text;
        label.fontSize = size;
        label.alignment = zx::TextAnchor::MiddleCenter;
        label.color = zx::Color::White();
        label.raycastTarget = false;
        return label;
    }
    // A button with a label and the standard click sound of its own.
    zx::Button& Button(zx::GameObject& parent, const std::string& name, const std::string& text,
                       zx::Vec2 anchor, zx::Vec2 size, zx::Color color,
                       std::function<void()> onClick) {
        zx::GameObject& o = Element(parent, name, anchor, size);
        o.AddComponent<zx::UIImage>().color = color;
        Label(o, text, 56);
        auto& button = o.AddComponent<zx::Button>();
        button.onClick.AddListener(std::move(onClick));
        auto& click = o.AddComponent<zx::AudioSource>();
        click.clip = ResourceKind<zx::AudioClip>::Load("Standard_Button_Sound");
        auto& sound = o.AddComponent<PlaySound>();
        sound.Button = &button;
        sound.AudioSource = &click;
        return button;
    }
    zx::GameObject& Canvas(zx::GameObject& root) {
        zx::GameObject& canvas = engine.CreateObject("Canvas");
        canvas.transform().SetParent(&root.transform(), false);
        canvas.AddComponent<zx::Canvas>();
        canvas.AddComponent<zx::CanvasScaler>().referenceResolution = {1080.0f, 1920.0f};
        zx::GameObject& backdrop = engine.CreateObject("Backdrop");
        backdrop.transform().SetParent(&canvas.transform(), false);
        backdrop.AddComponent<zx::RectTransform>().Stretch();
        backdrop.AddComponent<zx::UIImage>().color = zx::Color(0.08f, 0.1f, 0.16f, 1.0f);
        return canvas;
    }
};

void BuildIntro(zx::Engine& engine) {
    zx::GameObject& root = engine.CreateObject("Intro");
    root.AddComponent<AsyncSceneLoaderHub>().ScenesToPreload = {H::Driving};
    auto& intro = root.AddComponent<Intro>();
    intro.RavavCanvasGameObject = MenuTemplateNames::RavavCanvas;
    intro.LinesContent = IntroLines();
}

void BuildSettings(zx::Engine& engine) {
    Layout ui{engine};
    zx::GameObject& root = engine.CreateObject("Settings");
    root.AddComponent<AsyncSceneLoaderHub>().ScenesToPreload = {H::Home};
    zx::GameObject& canvas = ui.Canvas(root);
    auto& settings = canvas.AddComponent<SettingsSceneCanvasController>();

    zx::GameObject& music = engine.CreateObject("MenuMusic");
    music.transform().SetParent(&root.transform(), false);
    auto& source = music.AddComponent<zx::AudioSource>();
    source.clip = ResourceKind<zx::AudioClip>::Load("NormalMusic");
    source.loop = true;
    source.playOnStart = true;
    source.volume = 0.6f;
    music.SetActive(false);
    settings.MenuMusic = &music;

    zx::GameObject& main = ui.Element(canvas, "MainPanel", {0.5f, 0.5f}, {});
    main.GetComponent<zx::RectTransform>()->Stretch();
    settings.MainPanel = &main;
    ui.Label(ui.Element(main, "Title", {0.5f, 0.88f}, {900.0f, 150.0f}), "SETTINGS", 96);
    auto stripe = [&](StripeButton& into, const char* name, const char* text, float y,
                      std::function<void()> onClick) {
        zx::Button& button = ui.Button(main, name, text, {0.5f, y}, {760.0f, 150.0f}, kStripeColor,
                                       std::move(onClick));
        zx::GameObject& mark =
            ui.Element(button.gameObject(), "OffMark", {0.9f, 0.5f}, {120.0f, 110.0f});
        auto& image = mark.AddComponent<zx::UIImage>();
        image.color = kOffMarkColor;
        image.raycastTarget = false;
        into.Button = &button;
        into.stateIndicator = &image;
    };
    stripe(settings.MusicButton, "MusicButton", "Music", 0.72f,
           [&settings] { settings.musicButton(); });
    stripe(settings.SoundEffectsButton, "SoundEffectsButton", "Sound", 0.62f,
           [&settings] { settings.SFXButton(); });
    stripe(settings.VibrationButton, "VibrationButton", "Vibration", 0.52f,
           [&settings] { settings.vibrationButton(); });
    stripe(settings.TutorialButton, "TutorialButton", "Replay tutorial", 0.42f,
           [&settings] { settings.tutorialButton(); });
    settings.TutorialButton.SetState(true);
    settings.CreditsButton =
        &ui.Button(main, "CreditsButton", "Credits", {0.5f, 0.3f}, {560.0f, 130.0f},
                   zx::Color(0.3f, 0.3f, 0.36f, 1.0f), [] {});

    zx::GameObject& credits = ui.Element(canvas, "CreditsPanel", {0.5f, 0.55f}, {900.0f, 900.0f});
    credits.AddComponent<zx::UIImage>().color = zx::Color(0.12f, 0.14f, 0.22f, 1.0f);
    ui.Label(credits,
             "ZANDRIX\n\nGame, code, pictures and sounds\nmade by the Zandrix team\n\n"
             "Text set in DejaVu Sans",
             48);
    credits.SetActive(false);
    settings.CreditsPanel = &credits;

    ui.Button(canvas, "BackButton", "Back", {0.5f, 0.12f}, {480.0f, 130.0f},
              zx::Color(0.85f, 0.55f, 0.1f, 1.0f), [&settings] { settings.backButton(); });
}

}  // namespace

const std::vector<std::string>& IntroLines() {
    static const std::vector<std::string> lines = {
        "They call me Ravav.",
        "I drive for whoever pays.",
        "Tonight the whole police force is after me.",
        "Keep your finger down to steer. Lift it to slow time.",
        "Let's ride.",
    };
    return lines;
}

void RegisterMenuScenes(zx::Engine& engine) {
    engine.RegisterScene(SceneNameOf(H::Intro), kIntroBuildIndex,
                         [&engine] { BuildIntro(engine); });
    engine.RegisterScene(SceneNameOf(H::Settings), kSettingsBuildIndex,
                         [&engine] { BuildSettings(engine); });
}

}  // namespace Zandrix

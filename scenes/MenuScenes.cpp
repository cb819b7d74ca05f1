/*
 * Builds the home, intro and settings scenes in code and registers them with the engine by name
 * and build index. Each builder makes a root object with a scene preloader; home and settings then
 * lay out a canvas through the Layout helpers and hand the elements to a controller component as
 * pointers. Button actions lead back into that controller, which sits on the same canvas as the
 * buttons. The intro has no layout here and gets only a template name and its lines.
 */
#include "scenes/MenuScenes.h"

#include <functional>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "frame/AnimatedCloud.h"
#include "frame/AsyncSceneLoaderHub.h"
#include "frame/FadeOutUIElement.h"
#include "frame/Intro.h"
#include "frame/PlaySound.h"
#include "frame/PushBehaviour.h"
#include "frame/ResourceLoader.h"
#include "frame/SceneHandle.h"
#include "progression/HomeSceneCanvasController.h"
#include "progression/InstantiateCanisterCounter.h"
#include "progression/SettingsSceneCanvasController.h"
#include "progression/UnlockHomeButton.h"
#include "scenes/MenuTemplates.h"

namespace Zandrix {
namespace {

using H = SceneHandle;

// Build indices as the placeholders had them: the boot scene is 0.
constexpr int kHomeBuildIndex = 1;
constexpr int kIntroBuildIndex = 5;
constexpr int kSettingsBuildIndex = 8;

// The switches' colours: the off mark is a dark red bar over the switch's right end.
constexpr zx::Color kStripeColor{0.16f, 0.45f, 0.75f, 1.0f};
constexpr zx::Color kOffMarkColor{0.55f, 0.08f, 0.08f, 1.0f};
// The home's buttons: the story green, the arcade orange, its lock grey, the free cash gold.
constexpr zx::Color kStoryColor{0.18f, 0.62f, 0.3f, 1.0f};
constexpr zx::Color kArcadeColor{0.9f, 0.45f, 0.1f, 1.0f};
// Shared by the locked arcade button and the mask of the unlock animation; the two must match for
// the arcade button to look locked when the reveal begins.
constexpr zx::Color kLockedColor{0.35f, 0.35f, 0.38f, 1.0f};
constexpr zx::Color kCashColor{0.85f, 0.7f, 0.15f, 1.0f};
constexpr zx::Color kWalletColor{0.1f, 0.12f, 0.2f, 1.0f};
constexpr zx::Color kQuietColor{0.25f, 0.3f, 0.4f, 1.0f};

// Helpers that create interface objects under a given parent. Anchors are fractions of the parent,
// counted from its lower left corner, and sizes are in the units of the 1080 by 1920 reference
// canvas, so {0.5, 0.3} lies 540 units across and 576 up.
struct Layout {
    zx::Engine& engine;

    // Both anchors are set to one point, so the element keeps its given size whatever the size of
    // its parent.
    zx::GameObject& Element(zx::GameObject& parent, const std::string& name, zx::Vec2 anchor,
                            zx::Vec2 size) {
        zx::GameObject& o = engine.CreateObject(name);
        o.transform().SetParent(&parent.transform(), false);
        auto& rect = o.AddComponent<zx::RectTransform>();
        rect.SetAnchors(anchor);
        rect.sizeDelta = size;
        return o;
    }
    // The text fills its parent and is centred in it, so the parent's size and place decide where
    // it appears.
    zx::Text& Label(zx::GameObject& parent, const std::string& text, int size) {
        zx::GameObject& o = engine.CreateObject("Label");
        o.transform().SetParent(&parent.transform(), false);
        o.AddComponent<zx::RectTransform>().Stretch();
        auto& label = o.AddComponent<zx::Text>();
        label.text = text;
        label.fontSize = size;
        label.alignment = zx::TextAnchor::MiddleCenter;
        label.color = zx::Color::White();
        // Touches pass through the text to the button beneath it.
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
        // The sound component is given both the button and the source, which sit on the same
        // object as itself.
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
        // The backdrop is created first, as the canvas's first child, so that everything the
        // builders add later lies in front of it.
        zx::GameObject& backdrop = engine.CreateObject("Backdrop");
        backdrop.transform().SetParent(&canvas.transform(), false);
        backdrop.AddComponent<zx::RectTransform>().Stretch();
        backdrop.AddComponent<zx::UIImage>().color = zx::Color(0.08f, 0.1f, 0.16f, 1.0f);
        return canvas;
    }
};

// The home menu: wallet and best score at the top, the story button low in the middle (where a
// thumb rests), the arcade button (or its lock) above it, the free cash, settings and
// leaderboard along the top with the gift below the wallet, the loading bar and the quit button
// at the bottom.
void BuildHome(zx::Engine& engine) {
    Layout ui{engine};
    zx::GameObject& root = engine.CreateObject("Home");
    root.AddComponent<AsyncSceneLoaderHub>().ScenesToPreload = {H::CarStore, H::FreeCash, H::Intro};
    zx::GameObject& canvas = ui.Canvas(root);
    canvas.SetActive(false);  // the controller's buttons are set before it is created
    auto& home = canvas.AddComponent<HomeSceneCanvasController>();
    // Sits on the root, which stays active while the canvas is off. It and the controller point at
    // each other, so both links are set here.
    home.PushBehaviour = &root.AddComponent<PushBehaviour>();
    home.PushBehaviour->HomeSceneCanvasController = &home;

    zx::GameObject& music = engine.CreateObject("Music");
    music.transform().SetParent(&root.transform(), false);
    auto& source = music.AddComponent<zx::AudioSource>();
    source.clip = ResourceKind<zx::AudioClip>::Load("NormalMusic");
    source.loop = true;
    source.volume = 0.6f;
    // The source is not told to play here; it is handed to the controller. It lies under the root,
    // outside the canvas.
    home.Music = &source;

    // Below the title: its bob (up to a 40th of the screen's height) keeps it clear of the text.
    zx::GameObject& cloud = ui.Element(canvas, "Cloud", {0.0f, 0.66f}, {420.0f, 140.0f});
    // On a 1920 unit high canvas the bob is at most 48 units, so the cloud's top reaches about
    // 1267 + 70 + 48 = 1385, under the title box, which begins at 1536 - 100 = 1436.
    auto& cloudImage = cloud.AddComponent<zx::UIImage>();
    cloudImage.color = zx::Color(1.0f, 1.0f, 1.0f, 0.12f);
    cloudImage.raycastTarget = false;
    cloud.AddComponent<AnimatedCloud>();

    ui.Label(ui.Element(canvas, "Title", {0.5f, 0.8f}, {1000.0f, 200.0f}), "ZANDRIX", 150);
    zx::GameObject& wallet = ui.Element(canvas, "Wallet", {0.2f, 0.94f}, {360.0f, 90.0f});
    wallet.AddComponent<zx::UIImage>().color = kWalletColor;
    // The zero stands only until the text is set through this pointer; the best score below works
    // the same way.
    home.coinsText = &ui.Label(wallet, "0", 56);
    zx::GameObject& best = ui.Element(canvas, "BestScore", {0.5f, 0.94f}, {300.0f, 90.0f});
    home.bestScoreText = &ui.Label(best, "0", 56);

    // Unlike Layout::Button, this makes a button with no click sound and no listener. It serves
    // the story button and the two arcade buttons, which reach the controller through its fields.
    auto button = [&](const char* name, const char* text, zx::Vec2 at, zx::Vec2 size,
                      zx::Color color) -> zx::Button& {
        zx::GameObject& o = ui.Element(canvas, name, at, size);
        o.AddComponent<zx::UIImage>().color = color;
        ui.Label(o, text, 60);
        return o.AddComponent<zx::Button>();
    };
    // The anchors of the story and arcade buttons are 0.134 * 1920, or about 257 units, apart,
    // while their half heights add up to 190, so some 67 units stay free between them.
    home.StartStoryModeButton =
        &button("StoryButton", "STORY", {0.5f, 0.166f}, {760.0f, 200.0f}, kStoryColor);
    // A child of the story button, so it moves and hides with it. Its anchor is 0.12 * 200 = 24
    // units above the button's lower edge.
    home.JobStatusText = &ui.Label(ui.Element(home.StartStoryModeButton->gameObject(), "JobStatus",
                                              {0.5f, 0.12f}, {600.0f, 60.0f}),
                                   "Job 1", 36);
    home.StartSurvivalModeButton =
        &button("ArcadeButton", "ARCADE", {0.5f, 0.3f}, {760.0f, 180.0f}, kArcadeColor);
    // Has the same place and size as the open arcade button, so that one can stand in for the
    // other without a shift in the layout.
    home.LockedSurvivalModeButton =
        &button("LockedArcadeButton", "ARCADE", {0.5f, 0.3f}, {760.0f, 180.0f}, kLockedColor);
    home.UnlockEndlessThresholdText =
        &ui.Label(ui.Element(home.LockedSurvivalModeButton->gameObject(), "LockText", {0.5f, 0.15f},
                             {700.0f, 50.0f}),
                  "", 34);
    // A mask of exactly the arcade button's size, laid over it in the locked grey. It is switched
    // off here, and the controller gets the object to switch on. It ignores touches, so the button
    // stays usable beneath it.
    zx::GameObject& reveal = ui.Element(home.StartSurvivalModeButton->gameObject(), "Reveal",
                                        {0.5f, 0.5f}, {760.0f, 180.0f});
    auto& mask = reveal.AddComponent<zx::UIImage>();
    mask.color = kLockedColor;
    mask.raycastTarget = false;
    auto& unlock = reveal.AddComponent<UnlockHomeButton>();
    unlock.ButtonMask = &mask;
    unlock.Delay = 0.5f;
    unlock.Duration = 1.0f;
    reveal.SetActive(false);
    home.ArcadeModeButtonUnlockAnimation = &reveal;

    // The controller attaches the collect and leaderboard handlers itself.
    home.CollectYourPaymentButton = &ui.Button(canvas, "CollectPayment", "FREE CASH", {0.5f, 0.62f},
                                               {520.0f, 130.0f}, kCashColor, [] {});
    // The name home is itself a reference, so this capture refers to the controller and not to a
    // local of BuildHome. It stays valid after the builder returns, for as long as the controller
    // lives.
    ui.Button(canvas, "SettingsButton", "Settings", {0.85f, 0.94f}, {260.0f, 100.0f}, kQuietColor,
              [&home] { home.settings(); });
    home.leaderboardButton = &ui.Button(canvas, "LeaderboardButton", "Best", {0.85f, 0.85f},
                                        {260.0f, 100.0f}, kQuietColor, [] {});
    // The gift opens the free-cash scene through the tip overlay, due or not: the briefcase
    // there pays only a due gift.
    ui.Button(canvas, "GiftButton", "Gift", {0.15f, 0.85f}, {260.0f, 100.0f}, kQuietColor,
              [&home] { home.freeCashGift(); });
    home.exitBtn = &ui.Button(canvas, "ExitButton", "Quit", {0.1f, 0.05f}, {180.0f, 90.0f},
                              kQuietColor, [&home] { home.exit(); });

    ui.Element(canvas, "CanisterCounter", {0.53f, 0.47f}, {320.0f, 170.0f})
        .AddComponent<InstantiateCanisterCounter>();

    zx::GameObject& bar = ui.Element(canvas, "LoadingBar", {0.5f, 0.04f}, {700.0f, 24.0f});
    bar.AddComponent<zx::UIImage>().color = zx::Color(1.0f, 1.0f, 1.0f, 0.8f);
    auto& fader = bar.AddComponent<FadeOutUIElement>();
    fader.Duration = 0.4f;
    // Hidden from the start; the controller gets the bar's fader, not the bar itself.
    bar.SetActive(false);
    home.LoadingBarFader = &fader;
    // Reads the three button pointers, so it must come after all of them are set.
    home.HiddenElements = {&home.StartStoryModeButton->gameObject(),
                           &home.StartSurvivalModeButton->gameObject(),
                           &home.LockedSurvivalModeButton->gameObject()};

    // No size is given because the next line stretches the panel over the whole canvas. It is
    // added as the last child, so that it covers the other elements when it is switched on.
    zx::GameObject& cover = ui.Element(canvas, "LoadingPanel", {0.5f, 0.5f}, {});
    cover.GetComponent<zx::RectTransform>()->Stretch();
    cover.AddComponent<zx::UIImage>().color = zx::Color(0.0f, 0.0f, 0.0f, 0.7f);
    cover.SetActive(false);
    home.LoadingPanel = &cover;
    // Every controller field must be filled by this point, since one set later would miss the
    // controller's creation.
    canvas.SetActive(true);
}

// No canvas is made here: the intro component gets the name of a template for it, together with
// the lines of text. The driving scene is the one preloaded.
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
    // The source is set to play on start but its object is off, and the controller gets the
    // object, so that switching it on can start the music.
    music.SetActive(false);
    settings.MenuMusic = &music;

    zx::GameObject& main = ui.Element(canvas, "MainPanel", {0.5f, 0.5f}, {});
    main.GetComponent<zx::RectTransform>()->Stretch();
    settings.MainPanel = &main;
    ui.Label(ui.Element(main, "Title", {0.5f, 0.88f}, {900.0f, 150.0f}), "SETTINGS", 96);
    // Makes one switch of the settings list and fills the controller's StripeButton with its
    // button and off mark. The rows are 0.1 * 1920 = 192 units apart and 150 high, which leaves 42
    // units between them.
    auto stripe = [&](StripeButton& into, const char* name, const char* text, float y,
                      std::function<void()> onClick) {
        zx::Button& button = ui.Button(main, name, text, {0.5f, y}, {760.0f, 150.0f}, kStripeColor,
                                       std::move(onClick));
        // The mark's centre is 0.9 * 760 = 684 units along the switch and its half width is 60, so
        // it ends at 744, just inside the right edge.
        zx::GameObject& mark =
            ui.Element(button.gameObject(), "OffMark", {0.9f, 0.5f}, {120.0f, 110.0f});
        auto& image = mark.AddComponent<zx::UIImage>();
        image.color = kOffMarkColor;
        // A press on the mark still reaches the switch under it.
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
    // Must follow the stripe call above, which sets the button and indicator this state belongs
    // to. The other three switches are given no state here.
    settings.TutorialButton.SetState(true);
    // The listener is empty, as this builder attaches no action; the controller gets the button
    // through this field.
    settings.CreditsButton =
        &ui.Button(main, "CreditsButton", "Credits", {0.5f, 0.3f}, {560.0f, 130.0f},
                   zx::Color(0.3f, 0.3f, 0.36f, 1.0f), [] {});

    // A child of the canvas and not of MainPanel, so either panel can be switched off without
    // hiding the other. It starts hidden.
    zx::GameObject& credits = ui.Element(canvas, "CreditsPanel", {0.5f, 0.55f}, {900.0f, 900.0f});
    credits.AddComponent<zx::UIImage>().color = zx::Color(0.12f, 0.14f, 0.22f, 1.0f);
    ui.Label(credits,
             "ZANDRIX\n\nGame, code, pictures and sounds\nmade by the Zandrix team\n\n"
             "Text set in DejaVu Sans",
             48);
    credits.SetActive(false);
    settings.CreditsPanel = &credits;

    // Also placed outside MainPanel, so it stays in reach whichever panel is shown. Its top, at
    // about 230 + 65 = 295 units, is well below the credits panel's lower edge at 1056 - 450 =
    // 606.
    ui.Button(canvas, "BackButton", "Back", {0.5f, 0.12f}, {480.0f, 130.0f},
              zx::Color(0.85f, 0.55f, 0.1f, 1.0f), [&settings] { settings.backButton(); });
}

}  // namespace

// The list is built on the first call and shared by later ones, so the returned reference stays
// valid until the program ends.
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

// Only registers the builders; no scene object is made in this function itself. They hold the
// engine by reference, so it must outlive them.
void RegisterMenuScenes(zx::Engine& engine) {
    engine.RegisterScene(SceneNameOf(H::Home), kHomeBuildIndex, [&engine] { BuildHome(engine); });
    engine.RegisterScene(SceneNameOf(H::Intro), kIntroBuildIndex,
                         [&engine] { BuildIntro(engine); });
    engine.RegisterScene(SceneNameOf(H::Settings), kSettingsBuildIndex,
                         [&engine] { BuildSettings(engine); });
}

}  // namespace Zandrix

#include "scenes/StoreScenes.h"

#include <string>

#include "art/Assets.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "frame/AsyncSceneLoaderHub.h"
#include "frame/SceneHandle.h"
#include "progression/CarStoreSceneCanvasController.h"
#include "progression/SwipeDetector.h"
#include "scenes/VehicleCatalogue.h"

namespace Zandrix {
namespace {

using H = SceneHandle;

// The placeholders' build indices, which the real scenes keep.
constexpr int kCarStoreBuildIndex = 4;

// Bar images a stat shows at most.
constexpr int kBarsPerStat = 10;

// Builds the interface of a menu scene on a 1080 x 1920 canvas.
class Ui {
public:
    Ui(zx::Engine& engine, zx::GameObject& root) : engine_(engine) {
        canvas_ = &engine.CreateObject("Canvas");
        canvas_->transform().SetParent(&root.transform(), false);
        canvas_->AddComponent<zx::Canvas>();
        canvas_->AddComponent<zx::CanvasScaler>().referenceResolution = {1080.0f, 1920.0f};
    }
    zx::GameObject& canvas() { return *canvas_; }

    zx::RectTransform& Element(zx::GameObject& parent, const char* name, zx::Vec2 at,
                               zx::Vec2 size) {
        zx::GameObject& o = engine_.CreateObject(name);
        o.transform().SetParent(&parent.transform(), false);
        auto& rect = o.AddComponent<zx::RectTransform>();
        rect.anchoredPosition = at;
        rect.sizeDelta = size;
        return rect;
    }
    zx::UIImage& Picture(zx::GameObject& parent, const char* name, zx::Vec2 at, zx::Vec2 size,
                         std::string_view sprite, zx::Color color = zx::Color::White()) {
        auto& image = Element(parent, name, at, size).gameObject().AddComponent<zx::UIImage>();
        if (!sprite.empty())
            image.SetSprite(Art::EnsureSprite(engine_, sprite));
        image.color = color;
        return image;
    }
    zx::Text& Label(zx::GameObject& parent, const char* name, zx::Vec2 at, zx::Vec2 size,
                    std::string text, int fontSize) {
        auto& label = Element(parent, name, at, size).gameObject().AddComponent<zx::Text>();
        label.text = std::move(text);
        label.fontSize = fontSize;
        label.alignment = zx::TextAnchor::MiddleCenter;
        label.raycastTarget = false;
        return label;
    }
    zx::Button& Button(zx::GameObject& parent, const char* name, zx::Vec2 at, zx::Vec2 size,
                       std::string_view sprite, std::string caption) {
        zx::UIImage& image = Picture(parent, name, at, size, sprite);
        auto& button = image.gameObject().AddComponent<zx::Button>();
        if (!caption.empty())
            Label(image.gameObject(), "Caption", {}, size, std::move(caption), 48);
        return button;
    }
    zx::AudioSource& Sound(zx::GameObject& parent, const char* name, std::string_view clip,
                           bool loop) {
        zx::GameObject& o = engine_.CreateObject(name);
        o.transform().SetParent(&parent.transform(), false);
        auto& source = o.AddComponent<zx::AudioSource>();
        source.clip = Art::EnsureSound(engine_, clip);
        source.loop = loop;
        return source;
    }

private:
    zx::Engine& engine_;
    zx::GameObject* canvas_ = nullptr;
};

// One stat: its name and a row of bar images under a holder without an image of its own.
zx::GameObject* StatRow(Ui& ui, zx::GameObject& parent, const char* label, const char* holder,
                        float y) {
    ui.Label(parent, label, {-300, y}, {360, 70}, label, 40).alignment = zx::TextAnchor::MiddleLeft;
    zx::GameObject& bars = ui.Element(parent, holder, {160, y}, {600, 50}).gameObject();
    for (int i = 0; i < kBarsPerStat; ++i)
        ui.Picture(bars, "Bar", {-270.0f + 60.0f * static_cast<float>(i), 0}, {48, 44}, "UI_White",
                   zx::Color(0.95f, 0.75f, 0.15f, 1.0f));
    return &bars;
}

void BuildCarStore(zx::Engine& engine) {
    zx::GameObject& root = engine.CreateObject(SceneNameOf(H::CarStore));
    root.AddComponent<AsyncSceneLoaderHub>().ScenesToPreload = {H::Driving, H::Home};
    // Every store picture is known before the first car shows.
    for (const AuthoredVehicle& car : AuthoredVehicles())
        Art::EnsureSprite(engine, car.data.StoreSprite);

    Ui ui(engine, root);
    zx::GameObject& c = ui.canvas();
    ui.Picture(c, "Background", {}, {1080, 1920}, "UI_White", zx::Color(0.1f, 0.12f, 0.18f, 1));
    auto& store = root.AddComponent<CarStoreSceneCanvasController>();

    zx::UIImage& picture = ui.Picture(c, "Car Picture", {0, 109}, {400, 800}, "");
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    store.currentCarImage = &picture.gameObject();
    store.CarImageRect = picture.GetComponent<zx::RectTransform>();
    store.currentCarTitle = &ui.Label(c, "Car Title", {0, 660}, {900, 110}, "", 72);
    const std::pair<VehicleRarity, zx::Color> stripes[] = {
        {VehicleRarity::Common, zx::Color(0.6f, 0.6f, 0.6f, 1)},
        {VehicleRarity::Rare, zx::Color(0.25f, 0.5f, 0.95f, 1)},
        {VehicleRarity::Custom, zx::Color(0.95f, 0.7f, 0.1f, 1)},
    };
    for (const auto& [rarity, color] : stripes)
        store.rarityStripes[rarity] =
            &ui.Picture(c, ToString(rarity), {0, 580}, {600, 20}, "UI_White", color).gameObject();

    store.stabilityValue = StatRow(ui, c, "Stability", "Stability Value", -420);
    store.steeringValue = StatRow(ui, c, "Steering", "Steering Value", -490);
    store.massValue = StatRow(ui, c, "Mass", "Mass Value", -560);
    store.ToughnessValue = StatRow(ui, c, "Toughness", "Toughness Value", -630);
    store.bombsValue = StatRow(ui, c, "Bombs", "Bombs Value", -700);

    zx::Button& play = ui.Button(c, "Play Button", {0, -830}, {520, 150}, "UI_ButtonGreen", "PLAY");
    play.onClick.AddListener(store, [&store] { store.saveAndPlay(); });
    store.playButton = &play;
    zx::Button& locked = ui.Button(c, "Locked Button", {0, -830}, {900, 150}, "UI_ButtonGrey", "");
    ui.Picture(locked.gameObject(), "Lock", {-380, 0}, {90, 90}, "Icon_Lock");
    store.LockedText = &ui.Label(locked.gameObject(), "Locked Text", {40, 0}, {760, 130}, "", 44);
    store.lockedButton = &locked;
    locked.gameObject().SetActive(false);
    store.ShareUnlockedVehicleButton =
        &ui.Button(c, "Share Button", {400, 660}, {150, 110}, "UI_Button", "SHARE");
    store.ShareUnlockedVehicleButton->gameObject().SetActive(false);
    store.ShareUnlockedVehicleText = "Look at my new ride in Zandrix!";

    zx::Button& left = ui.Button(c, "Left Arrow", {-440, 109}, {150, 150}, "UI_RoundButton", "<");
    left.onClick.AddListener(store, [&store] { store.previous(); });
    store.LeftArrow = &left.gameObject();
    zx::Button& right = ui.Button(c, "Right Arrow", {440, 109}, {150, 150}, "UI_RoundButton", ">");
    right.onClick.AddListener(store, [&store] { store.next(); });
    store.RightArrow = &right.gameObject();
    left.gameObject().SetActive(false);
    right.gameObject().SetActive(false);
    zx::Button& back = ui.Button(c, "Back Button", {-400, 860}, {220, 110}, "UI_Button", "BACK");
    back.onClick.AddListener(store, [&store] { store.back(); });

    ui.Picture(c, "Coin", {250, 860}, {80, 80}, "Icon_Coin");
    store.UICoinsText = &ui.Label(c, "Coins", {390, 860}, {220, 90}, "0", 52);
    store.Music = &ui.Sound(root, "Music", "NormalMusic", true);
    store.newCarSound = &ui.Sound(root, "New Car Sound", "Coin_Collect", false);

    zx::UIImage& cover = ui.Picture(c, "Loading Panel", {}, {1080, 1920}, "UI_White",
                                    zx::Color(0.0f, 0.0f, 0.0f, 0.7f));
    ui.Label(cover.gameObject(), "Text", {}, {900, 120}, "Loading...", 60);
    cover.gameObject().SetActive(false);
    store.LoadingPanel = &cover.gameObject();

    auto& swipe = root.AddComponent<SwipeDetector>();
    swipe.minSwipeDistX = 120.0f;
    swipe.CarStoreSceneCanvasController = &store;
    swipe.BigButtonSource = &ui.Sound(root, "Big Button Sound", "Standard_Button_Sound", false);
}

}  // namespace

void RegisterStoreScenes(zx::Engine& engine) {
    engine.RegisterScene(SceneNameOf(H::CarStore), kCarStoreBuildIndex,
                         [&engine] { BuildCarStore(engine); });
}

}  // namespace Zandrix

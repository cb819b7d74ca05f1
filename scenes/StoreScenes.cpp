/*
 * Builds four menu scenes in code: the car store, the free-cash briefcase, the win-a-car draw and
 * the arcade card deck, plus the card template the deck uses. RegisterStoreScenes hands the engine
 * one builder per scene. Each builder creates a root object, lists the scenes to preload, lays out
 * a canvas through Ui, and wires the widgets to a controller by storing pointers and adding tap
 * listeners. Much of what appears later is built here and left inactive. Siblings made later lie
 * over earlier ones, so the order of creation is part of the layout.
 */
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
#include "frame/FadeOutUIElement.h"
#include "frame/GameManager.h"
#include "frame/GrowAndRotateGameObject.h"
#include "frame/OpenSceneWithFlash.h"
#include "frame/PushBehaviour.h"
#include "frame/SceneHandle.h"
#include "frame/ShowFlash.h"
#include "progression/ArcadeRewardCroupier.h"
#include "progression/CarStoreSceneCanvasController.h"
#include "progression/CardEventDispatcher.h"
#include "progression/CardGlow.h"
#include "progression/FreecashSceneCanvasController.h"
#include "progression/RewardCard.h"
#include "progression/SwipeDetector.h"
#include "progression/WinACarCroupier.h"
#include "road/PlayableVehicleLibrary.h"
#include "scenes/RavavTemplates.h"
#include "scenes/RoadTemplates.h"
#include "scenes/UiBuilders.h"
#include "scenes/VehicleCatalogue.h"
#include "screen/RavavCanvas.h"

namespace Zandrix {
namespace {

using H = SceneHandle;

// The placeholders' build indices, which the real scenes keep.
constexpr int kCarStoreBuildIndex = 4;
constexpr int kFreeCashBuildIndex = 7;
constexpr int kWinACarBuildIndex = 6;
constexpr int kCardWinningBuildIndex = 3;

// The arcade deck's card, laid out once a card the run earned.
constexpr const char* kArcadeCardTemplate = "Arcade Card";

// Bar images a stat shows at most.
constexpr int kBarsPerStat = 10;

// Builds the interface of a menu scene on a 1080 x 1920 canvas.
class Ui {
public:
    // Positions and sizes given to the methods are in units of this 1080 x 1920 reference,
    // measured from the parent's centre: an element at {0, 0} of size {1080, 1920} fills the
    // canvas. The canvas hangs under root and Ui only points to it, so a Ui can go out of scope
    // once its scene is built.
    Ui(zx::Engine& engine, zx::GameObject& root) : engine_(engine) {
        canvas_ = &engine.CreateObject("Canvas");
        canvas_->transform().SetParent(&root.transform(), false);
        canvas_->AddComponent<zx::Canvas>();
        canvas_->AddComponent<zx::CanvasScaler>().referenceResolution = {1080.0f, 1920.0f};
    }
    zx::GameObject& canvas() { return *canvas_; }

    zx::RectTransform& Element(zx::GameObject& parent, const char* name, zx::Vec2 at,
                               zx::Vec2 size) {
        return UiElement(engine_, parent, name, at, size);
    }
    zx::UIImage& Picture(zx::GameObject& parent, const char* name, zx::Vec2 at, zx::Vec2 size,
                         std::string_view sprite, zx::Color color = zx::Color::White()) {
        return UiPicture(engine_, parent, name, at, size, sprite, color);
    }
    zx::Text& Label(zx::GameObject& parent, const char* name, zx::Vec2 at, zx::Vec2 size,
                    std::string text, int fontSize) {
        return UiLabel(engine_, parent, name, at, size, std::move(text), fontSize);
    }
    zx::Button& Button(zx::GameObject& parent, const char* name, zx::Vec2 at, zx::Vec2 size,
                       std::string_view sprite, std::string caption) {
        return UiCaptionButton(engine_, parent, name, at, size, sprite, std::move(caption), 48);
    }
    // Gives each sound an object of its own under parent. It sets the loop flag but not
    // playOnStart, so a caller that wants music at once sets that itself, as BuildFreeCash does.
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
    // All ten bars are made here, and the caller gets only their holder. Their centres run from
    // -270 to 270 in steps of 60; at 48 wide they leave gaps of 12 and span -294 to 294, inside
    // the 600-wide holder.
    for (int i = 0; i < kBarsPerStat; ++i)
        ui.Picture(bars, "Bar", {-270.0f + 60.0f * static_cast<float>(i), 0}, {48, 44}, "UI_White",
                   zx::Color(0.95f, 0.75f, 0.15f, 1.0f));
    return &bars;
}

void BuildCarStore(zx::Engine& engine) {
    zx::GameObject& root = engine.CreateObject(SceneNameOf(H::CarStore));
    root.AddComponent<AsyncSceneLoaderHub>().ScenesToPreload = {H::Driving, H::Home};
    // Every store picture is known, and measured, before the first car shows.
    for (const AuthoredVehicle& car : AuthoredVehicles())
        Art::EnsureSprite(engine, car.data.StoreSprite);
    // Measuring needs the manager's catalogue. Without a manager or a library it is skipped, and
    // the scene is still built with the sprites requested above.
    if (GameManager* manager = GameManager::ExistingInstance(); manager && manager->VehicleLibrary)
        MeasureStorePictures(engine, *manager->VehicleLibrary);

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
    // The stripes all lie on the same spot, and none is hidden here; the controller finds them by
    // rarity. A rarity left out of the table above gets no stripe.
    for (const auto& [rarity, color] : stripes)
        store.rarityStripes[rarity] =
            &ui.Picture(c, ToString(rarity), {0, 580}, {600, 20}, "UI_White", color).gameObject();

    // The rows are 70 apart. The last, at -700, reaches down to -735 with its 70-high label, and
    // the buttons begin at -755, so a sixth row would run into them.
    store.stabilityValue = StatRow(ui, c, "Stability", "Stability Value", -420);
    store.steeringValue = StatRow(ui, c, "Steering", "Steering Value", -490);
    store.massValue = StatRow(ui, c, "Mass", "Mass Value", -560);
    store.ToughnessValue = StatRow(ui, c, "Toughness", "Toughness Value", -630);
    store.bombsValue = StatRow(ui, c, "Bombs", "Bombs Value", -700);

    zx::Button& play = ui.Button(c, "Play Button", {0, -830}, {520, 150}, "UI_ButtonGreen", "PLAY");
    // store is the listener's owner and is also captured by reference. That holds because the
    // component sits on root and the button hangs below it, so they share one tree.
    play.onClick.AddListener(store, [&store] { store.saveAndPlay(); });
    store.playButton = &play;
    // Shares the Play button's place and, at 900 wide, covers its 520, so only one of the two
    // should show at a time; this one starts hidden. Its lock icon and text are its children and
    // hide with it.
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

    // Made after the canvas's other widgets so that it lies over them, and as large as the canvas,
    // so that its dark tint covers the whole screen.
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

// The character's monologue over the whole screen: its lines, tap hint and loading mark.
RavavCanvas& Monologue(zx::Engine& engine, Ui& ui, zx::GameObject& parent) {
    zx::GameObject& root = engine.CreateObject("Onboarding Freecash Monologue");
    root.transform().SetParent(&parent.transform(), false);
    // A canvas of its own at order 10 places the monologue over the scene's main canvas. The
    // scaler repeats the same reference size, so positions mean the same here. ui is used only to
    // make elements, under this root and not under its own canvas.
    root.AddComponent<zx::Canvas>().sortingOrder = 10;
    root.AddComponent<zx::CanvasScaler>().referenceResolution = {1080.0f, 1920.0f};
    auto& monologue = root.AddComponent<RavavCanvas>();
    monologue.BackgroundImage =
        &ui.Picture(root, "Background", {}, {1080, 1920}, "UI_White", zx::Color(0, 0, 0, 0.85f));
    monologue.LineHolder = &ui.Element(root, "Lines", {0, 200}, {900, 600}).gameObject();
    monologue.RavavLinePrefab = RavavTemplateNames::Line;
    monologue.TapToContinue =
        &ui.Label(root, "Tap To Continue", {0, -700}, {900, 90}, "Tap to continue", 44)
             .gameObject();
    zx::GameObject& loading =
        ui.Label(root, "Loading", {0, -700}, {900, 90}, "...", 60).gameObject();
    // The mark sits exactly where the tap hint is, so the two should not be visible together; it
    // starts hidden.
    loading.SetActive(false);
    monologue.Loading = &loading;
    return monologue;
}

// Sets the briefcase scene up in its first state: the closed case is on show, while the open case,
// its glow, the two doubling offers, the flash and the notification panel are hidden. The
// controller receives pointers to all of them.
void BuildFreeCash(zx::Engine& engine) {
    zx::GameObject& root = engine.CreateObject(SceneNameOf(H::FreeCash));
    root.AddComponent<AsyncSceneLoaderHub>().ScenesToPreload = {H::Driving, H::Home};
    Ui ui(engine, root);
    zx::GameObject& c = ui.canvas();
    ui.Picture(c, "Background", {}, {1080, 1920}, "UI_White", zx::Color(0.08f, 0.16f, 0.1f, 1));
    auto& cash = root.AddComponent<FreecashSceneCanvasController>();
    // The first-time range, 250 to 300, begins where the ordinary one, 100 to 250, ends, so a
    // first case is set to pay no less than a later one.
    cash.minCoins = 100;
    cash.maxCoins = 250;
    cash.minCoinsFirstTime = 250;
    cash.maxCoinsFirstTime = 300;

    cash.GetYourCoinsTitle =
        &ui.Label(c, "Get Your Coins", {0, 700}, {1000, 140}, "GET YOUR CASH!", 80).gameObject();
    ui.Picture(c, "Coin", {260, 880}, {80, 80}, "Icon_Coin");
    cash.Coins = &ui.Label(c, "Coins", {400, 880}, {220, 90}, "0", 52);

    // Created before both briefcases, so that the glow lies behind them.
    zx::GameObject& glow = ui.Picture(c, "Open Briefcase Background", {0, 100}, {900, 900},
                                      "UI_Circle", zx::Color(1.0f, 0.85f, 0.3f, 0.5f))
                               .gameObject();
    glow.SetActive(false);
    cash.OpenBriefcaseBackground = &glow;
    zx::Button& closed = ui.Button(c, "Closed Briefcase", {0, 100}, {560, 420}, "UI_Button", "TAP");
    closed.GetComponent<zx::UIImage>()->color = zx::Color(0.45f, 0.28f, 0.12f, 1);
    closed.onClick.AddListener(cash, [&cash] { cash.BriefcaseClick(); });
    cash.ClosedBriefcase = &closed.gameObject();
    cash.BriefcaseButton = &closed;
    zx::UIImage& open = ui.Picture(c, "Open Briefcase", {0, 100}, {620, 460}, "UI_Rounded",
                                   zx::Color(0.95f, 0.8f, 0.2f, 1));
    cash.BriefcaseCoins = &ui.Label(open.gameObject(), "Briefcase Coins", {}, {600, 200}, "0", 110);
    cash.BriefcaseCoins->color = zx::Color(0.1f, 0.1f, 0.1f, 1);
    open.gameObject().SetActive(false);
    cash.OpenBriefcase = &open.gameObject();

    cash.GetDoubleCoinsForFree = &ui.Button(c, "Get Double Coins For Free", {0, -420}, {720, 150},
                                            "UI_ButtonGreen", "DOUBLE IT FOR FREE");
    cash.WatchVideoForDoubleCoins = &ui.Button(c, "Watch Video For Double Coins", {0, -420},
                                               {720, 150}, "UI_ButtonGreen", "WATCH VIDEO: x2");
    // Both offers share one place and one handler, ClickDoubleCoins, which gets no argument
    // telling which was tapped. Both start hidden, and only one should be shown at a time, or one
    // would cover the other.
    for (zx::Button* offer : {cash.GetDoubleCoinsForFree, cash.WatchVideoForDoubleCoins}) {
        offer->onClick.AddListener(cash, [&cash] { cash.ClickDoubleCoins(); });
        offer->gameObject().SetActive(false);
    }
    cash.PlayButton = &ui.Button(c, "Play Button", {0, -700}, {520, 150}, "UI_ButtonGreen", "PLAY");
    cash.PlayButton->onClick.AddListener(cash, [&cash] { cash.PlayClick(); });

    // The opening's flash: the screen goes white and clears in half a second while a burst
    // grows and spins over the briefcase. The burst waits inside the screen's flash, which
    // wakes it.
    auto& flash =
        ui.Element(c, "Show Flash", {}, {1080, 1920}).gameObject().AddComponent<ShowFlash>();
    zx::UIImage& screen = ui.Picture(flash.gameObject(), "Flashed Screen", {}, {1080, 1920},
                                     "UI_White", zx::Color(1, 1, 1, 0.8f));
    // The flash covers the whole canvas. If it took pointer hits, taps meant for the buttons below
    // would land on it while it shows.
    screen.raycastTarget = false;
    auto& fade = screen.gameObject().AddComponent<FadeOutUIElement>();
    fade.PlayOnWake = true;
    fade.Duration = 0.5f;
    screen.gameObject().SetActive(false);
    flash.FlashedScreen = &screen.gameObject();
    zx::UIImage& burst =
        ui.Picture(screen.gameObject(), "Flash", {0, 100}, {900, 900}, "UI_Circle");
    burst.raycastTarget = false;
    auto& grow = burst.gameObject().AddComponent<GrowAndRotateGameObject>();
    grow.InitialScale = {0.0f, 0.0f, 1.0f};
    grow.FinalScale = {1.0f, 1.0f, 1.0f};
    grow.GrowingSpeed = 4.0f;
    grow.RotationSpeed = 3.0f;
    // Applies the starting scale at once, so that the burst is not seen at full size before its
    // growth begins.
    burst.transform().SetLocalScale(grow.InitialScale);
    flash.Flash = &grow;
    cash.ShowFlash = &flash;

    cash.OpenBriefcaseAudio =
        &ui.Sound(root, "Open Briefcase Audio", "Standard_Button_Sound", false);
    cash.FreeCashAudio = &ui.Sound(root, "Free Cash Audio", "Coin_Collect", false);
    cash.MenuMusic = &ui.Sound(root, "Menu Music", "NormalMusic", true);
    // Starting with the scene has to be asked for here, because ui.Sound does not touch
    // playOnStart.
    cash.MenuMusic->playOnStart = true;

    zx::UIImage& panel = ui.Picture(c, "Notification Panel", {}, {900, 700}, "UI_Panel");
    cash.RufusNotificationText = &ui.Label(panel.gameObject(), "Text", {0, 150}, {800, 300},
                                           "Want to know when your next briefcase is ready?", 48);
    cash.RufusNotificationText->wrap = true;
    cash.NotifyMe = &ui.Button(panel.gameObject(), "Notify Me", {0, -120}, {520, 130},
                               "UI_ButtonGreen", "NOTIFY ME");
    cash.NotifyMe->onClick.AddListener(cash, [&cash] { cash.OKNotification(); });
    cash.MaybeLater = &ui.Button(panel.gameObject(), "Maybe Later", {0, -270}, {520, 130},
                                 "UI_ButtonGrey", "MAYBE LATER");
    cash.MaybeLater->onClick.AddListener(cash, [&cash] { cash.laterNotification(); });
    panel.gameObject().SetActive(false);
    cash.notificationPanel = &panel.gameObject();
    cash.push = &root.AddComponent<PushBehaviour>();

    // The monologue goes under root, beside the main canvas rather than inside it, because it
    // brings a canvas of its own. Its text stays with the controller, in the list below.
    cash.OnboardingFreecashMonologue = &Monologue(engine, ui, root);
    cash.RavavMonologueLines = {
        "Hey, rookie. Every job needs cash up front.",
        "Here's a briefcase to get you going.",
        "Come back later: there'll be another one waiting.",
    };
}

// A face-down card with its two glows lying under it, at its size until it is picked, and its
// face hidden until it turns.
RewardCard& AddCard(zx::Engine& engine, zx::GameObject& parent, const char* name, zx::Vec2 at,
                    zx::Vec2 size, std::string_view back, int captionSize, float faceSize) {
    // The glows are the card's siblings, not its children, since they have to lie under it: the
    // back glow is made first, then the front glow, then the card. Whoever moves a card must move
    // its glows as well, or move their common parent.
    zx::GameObject& backGlow = UiPicture(engine, parent, "Backface Glow", at, size, "UI_Rounded",
                                         zx::Color(1.0f, 0.95f, 0.6f, 0.5f))
                                   .gameObject();
    // On a 300 x 450 card, the back glow measures 375 x 540 and the front glow 336 x 486, so the
    // back glow shows as a wider rim around the front one.
    backGlow.transform().SetLocalScale({1.25f, 1.2f, 1.0f});
    zx::GameObject& frontGlow = UiPicture(engine, parent, "Front Glow", at, size, "UI_Rounded",
                                          zx::Color(1.0f, 0.85f, 0.2f, 0.8f))
                                    .gameObject();
    frontGlow.transform().SetLocalScale({1.12f, 1.08f, 1.0f});
    for (zx::GameObject* glow : {&backGlow, &frontGlow})
        glow->GetComponent<zx::UIImage>()->raycastTarget = false;
    zx::Button& button = UiCaptionButton(engine, parent, name, at, size, back, "?", captionSize);
    auto& glow = button.gameObject().AddComponent<CardGlow>();
    // Ties the glows to the card's object, as siblings do not inherit its scale.
    glow.ScaleReferenceGameObject = &button.gameObject();
    glow.FrontGlow = &frontGlow;
    glow.BackfaceGlow = &backGlow;
    glow.GlowGrowSpeed = 0.5f;
    auto& card = button.gameObject().AddComponent<RewardCard>();
    button.onClick.AddListener(card, [&card] { card.OnTap(); });
    zx::UIImage& face =
        UiPicture(engine, button.gameObject(), "Reward Quad", {}, {faceSize, faceSize}, "");
    // The card's scale rule gives the picture its aspect on the square face; fitting the
    // picture into the scaled face again would stretch it by its aspect once more.
    face.preserveAspect = false;
    face.raycastTarget = false;
    face.gameObject().SetActive(false);
    card.rewardQuadGameObject = &face.gameObject();
    return card;
}

// Lays out three cards on one deck, all wired to a single dispatcher that points to the croupier.
void BuildWinACar(zx::Engine& engine) {
    zx::GameObject& root = engine.CreateObject(SceneNameOf(H::WinACar));
    root.AddComponent<AsyncSceneLoaderHub>().ScenesToPreload = {H::CarStore, H::Home};
    for (const AuthoredVehicle& car : AuthoredVehicles())
        Art::EnsureSprite(engine, car.data.StoreSprite);
    Ui ui(engine, root);
    zx::GameObject& c = ui.canvas();
    ui.Picture(c, "Background", {}, {1080, 1920}, "UI_White", zx::Color(0.12f, 0.08f, 0.16f, 1));

    auto& croupier = root.AddComponent<WinACarCroupier>();
    croupier.VehicleRarityToCardMaterial = {{VehicleRarity::Common, "UI_ButtonGrey"},
                                            {VehicleRarity::Rare, "UI_Button"},
                                            {VehicleRarity::Custom, "UI_ButtonGreen"}};
    // The backs are swapped by name when the draw starts: every one must exist by then.
    for (const auto& [rarity, back] : croupier.VehicleRarityToCardMaterial)
        Art::EnsureSprite(engine, back);
    croupier.PrePickingScreen =
        &ui.Label(c, "Pre Picking Screen", {0, 700}, {1000, 140}, "PICK A CARD", 80).gameObject();

    zx::GameObject& deck = ui.Element(c, "Cards", {0, 0}, {1080, 600}).gameObject();
    auto& dispatcher = deck.AddComponent<CardEventDispatcher>();
    dispatcher.Croupier = &croupier;
    dispatcher.CardPickingAudioSource =
        &ui.Sound(root, "Card Picking", "Standard_Button_Sound", false);
    dispatcher.CardRevealAudioSource = &ui.Sound(root, "Card Reveal", "Coin_Collect", false);
    // Cards 300 wide at steps of 340 leave gaps of 40. The outer back glows reach 340 + 187.5 =
    // 527.5 from the middle, just inside the canvas's half width of 540.
    const std::pair<const char*, float> places[] = {
        {"Left Card", -340.0f}, {"Center Card", 0.0f}, {"Right Card", 340.0f}};
    for (const auto& [name, x] : places) {
        RewardCard& card =
            AddCard(engine, deck, name, {x, 0}, {300, 450}, "UI_ButtonGrey", 48, 260.0f);
        // Each card needs both links: it gets the dispatcher, and the croupier gets its back
        // image. The loop fills CardMaterials in the order left, centre, right.
        card.cardEventDispatcher = &dispatcher;
        croupier.CardMaterials.push_back(card.GetComponent<zx::UIImage>());
    }

    zx::GameObject& post = ui.Element(c, "Post Picking Screen", {0, -600}, {900, 300}).gameObject();
    ui.Label(post, "Title", {0, 100}, {900, 100}, "YOU WON A NEW CAR!", 64);
    zx::Button& toStore =
        ui.Button(post, "Store Button", {0, -60}, {560, 150}, "UI_ButtonGreen", "SEE YOUR CAR");
    // The listener captures nothing and asks the hub for the store's loader by handle. CarStore is
    // in ScenesToPreload above; keep the two in step.
    toStore.onClick.AddListener(croupier,
                                [] { AsyncSceneLoaderHub::LoaderFor(H::CarStore).Activate(); });
    post.SetActive(false);
    croupier.PostPickingScreen = &post;
}

// A card under the deck: its glows behind it, its face hidden until it turns. The copy's
// root is the card's holder, which the dealer moves once the card has turned.
void BuildArcadeCard(zx::Engine& engine, zx::GameObject& root) {
    // The template's root gets its rectangle here. AddCard then puts the glows and the card under
    // it as siblings, so moving the holder moves all three.
    auto& holder = root.AddComponent<zx::RectTransform>();
    holder.anchoredPosition = {0, 40};
    // Must match the card size passed below, as the card is centred in the holder.
    holder.sizeDelta = {360, 540};
    AddCard(engine, root, "Card", {}, {360, 540}, "UI_Button", 96, 280.0f);
}

// Builds a table without cards. The croupier on Deck gets the card template's name, along with
// pointers to the finishing screen, the Play button and the flash.
void BuildArcadeDeck(zx::Engine& engine) {
    zx::GameObject& root = engine.CreateObject(SceneNameOf(H::CardWinning));
    root.AddComponent<AsyncSceneLoaderHub>().ScenesToPreload = {H::Driving, H::Home};
    Ui ui(engine, root);
    zx::GameObject& c = ui.canvas();
    ui.Picture(c, "Background", {}, {1080, 1920}, "UI_White", zx::Color(0.08f, 0.1f, 0.2f, 1));
    ui.Label(c, "Title", {0, 700}, {1000, 140}, "YOUR REWARD CARDS", 72);

    zx::GameObject& table = ui.Element(c, "Cards", {0, 0}, {1080, 900}).gameObject();
    auto& dispatcher = table.AddComponent<CardEventDispatcher>();
    // The win-a-car scene leaves DealsCars at its default; this deck shows run rewards, so it is
    // turned off.
    dispatcher.DealsCars = false;
    dispatcher.CardPickingAudioSource =
        &ui.Sound(root, "Card Picking", "Standard_Button_Sound", false);
    dispatcher.CardRevealAudioSource = &ui.Sound(root, "Card Reveal", "Coin_Collect", false);
    zx::GameObject& pile = ui.Element(table, "Deck", {}, {1080, 900}).gameObject();
    auto& croupier = pile.AddComponent<ArcadeRewardCroupier>();
    dispatcher.Croupier = &croupier;
    croupier.ArcadeCardPrefab = kArcadeCardTemplate;
    croupier.CardSpacing = {8.0f, 8.0f, 0.0f};
    croupier.CardsLeftText = &ui.Label(c, "Cards Left", {0, -420}, {800, 90}, "", 56);
    croupier.CardTimeBonus = &ui.Label(c, "Card Time Bonus", {0, 560}, {800, 110}, "", 80);
    croupier.CardTimeBonus->color = zx::Color(1.0f, 0.85f, 0.2f, 1);

    zx::GameObject& post = ui.Element(c, "Post Picking Screen", {0, -650}, {900, 300}).gameObject();
    ui.Label(post, "Title", {0, 110}, {900, 100}, "BOOSTS READY!", 64);
    // No listener is added here, unlike for the Play buttons of the other scenes: the croupier
    // gets the button itself and, further down, the flash to wake.
    croupier.PlayButton =
        &ui.Button(post, "Play Button", {0, -60}, {520, 150}, "UI_ButtonGreen", "PLAY");
    post.SetActive(false);
    croupier.PostPickingScreen = &post;

    // Play wakes the flash, whose growth opens the next run.
    zx::GameObject& flash = ui.Element(c, "Flash", {}, {1080, 1920}).gameObject();
    auto& opener = flash.AddComponent<OpenSceneWithFlash>();
    // Driving is also in this scene's ScenesToPreload, so a new target has to be changed in both
    // places.
    opener.SceneHandle = H::Driving;
    zx::UIImage& screen =
        ui.Picture(flash, "Flashed Screen", {}, {1080, 1920}, "UI_White", zx::Color(1, 1, 1, 0.9f));
    screen.raycastTarget = false;
    auto& grow = screen.gameObject().AddComponent<GrowAndRotateGameObject>();
    grow.InitialScale = {0.0f, 0.0f, 1.0f};
    grow.FinalScale = {1.0f, 1.0f, 1.0f};
    grow.GrowingSpeed = 4.0f;
    screen.transform().SetLocalScale(grow.InitialScale);
    // Two objects are hidden, the inner screen and the outer flash. Waking the outer one leaves
    // the screen hidden, which is why the opener gets a pointer to it.
    screen.gameObject().SetActive(false);
    opener.FlashedScreen = &screen.gameObject();
    flash.SetActive(false);
    croupier.Flash = &flash;
}

}  // namespace

// No scene is laid out by this function itself: it registers builders that hold engine by
// reference, so engine must outlive them. Each builder names its root object with the same
// SceneNameOf value used here. The build indices come from the constants and not from the order of
// the calls. The card template has to be registered before the deck lays out its first card.
void RegisterStoreScenes(zx::Engine& engine) {
    engine.RegisterScene(SceneNameOf(H::CarStore), kCarStoreBuildIndex,
                         [&engine] { BuildCarStore(engine); });
    engine.RegisterScene(SceneNameOf(H::FreeCash), kFreeCashBuildIndex,
                         [&engine] { BuildFreeCash(engine); });
    engine.RegisterScene(SceneNameOf(H::WinACar), kWinACarBuildIndex,
                         [&engine] { BuildWinACar(engine); });
    engine.RegisterTemplate(kArcadeCardTemplate,
                            [&engine](zx::GameObject& root) { BuildArcadeCard(engine, root); });
    engine.RegisterScene(SceneNameOf(H::CardWinning), kCardWinningBuildIndex,
                         [&engine] { BuildArcadeDeck(engine); });
}

}  // namespace Zandrix

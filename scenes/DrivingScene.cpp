/*
 * Registers the driving scene with its templates and builds its objects in code each time it
 * loads: camera, road, traffic, pick-up spawners, interface and tutorial. The scene's builder
 * holds the vehicle catalogues by shared pointer, so each load draws on the same ones. The
 * interface is a tree of widgets under one panel, wired by pointer to a
 * DrivingSceneCanvasController on the canvas. Order matters: the traffic looks up the road, and
 * the starter made with the interface gets its catalogue afterwards. The starter's OnStart then
 * offers that catalogue to the managers and starts the screen.
 */
#include "scenes/DrivingScene.h"

#include <string>

#include "art/Assets.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "frame/AsyncSceneLoaderHub.h"
#include "frame/CameraBlur.h"
#include "frame/CameraDesaturator.h"
#include "frame/CanvasDesaturator.h"
#include "frame/FadeImageInAndOut.h"
#include "frame/GameManager.h"
#include "frame/GrowAndShrinkUIElement.h"
#include "frame/Loader.h"
#include "frame/MainPanel.h"
#include "frame/Vignette.h"
#include "progression/InstantiateCanisterCounter.h"
#include "road/Environment.h"
#include "road/LaneSpawn.h"
#include "road/PlayableVehicleLibrary.h"
#include "road/Road.h"
#include "road/VehicleFactory.h"
#include "road/camera/CameraZoom.h"
#include "road/camera/screenShaker.h"
#include "road/pickups/BriefcaseSpawner.h"
#include "road/pickups/bombsSpawner.h"
#include "road/pickups/coinsSpawner.h"
#include "road/player/InputReceiver.h"
#include "road/player/VehicleController.h"
#include "scenes/AudioTemplates.h"
#include "scenes/DrivingArt.h"
#include "scenes/DrivingWidgets.h"
#include "scenes/EndOfRunInterface.h"
#include "scenes/PickupTemplates.h"
#include "scenes/PoliceTemplates.h"
#include "scenes/PowerupPanelTemplates.h"
#include "scenes/RoadTemplates.h"
#include "scenes/StoryInterface.h"
#include "scenes/TrafficTemplates.h"
#include "scenes/TutorialScene.h"
#include "scenes/UiBuilders.h"
#include "screen/BombsGauge.h"
#include "screen/ContextualBombCounter.h"
#include "screen/DamageText.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/GameplayMessages.h"
#include "screen/HPGauge.h"
#include "screen/LegacyScreenFade.h"
#include "screen/PregamePowerupPanel.h"
#include "screen/UIApproachingIndicatorOverseer.h"
#include "screen/fireBtn.h"
#include "traffic/CarSpawner.h"
#include "traffic/ChaseVignetteMover.h"
#include "traffic/HeatLevelManager.h"
#include "traffic/OnlyShowOnChase.h"
#include "traffic/PoliceVehicleLibrary.h"

namespace Zandrix {

namespace {

using H = SceneHandle;

// The traffic director stands above the screen and its rows ride with it; the game manager
// sets it back to this place when the world restarts and moves it 25.5 units down when the
// world stops. The rows keep clear of the back despawn trigger (y -21.5 to -17.5), which would
// take them, in both places: ahead at 10 (then -15.5), behind at -7 (then -32.5). The busting
// police start 3 above the moved row ahead (-12.5), off screen and clear of that trigger.
constexpr zx::Vec3 kTrafficDirectorPosition{0.0f, 15.0f, 0.0f};
// The camera looks at y 0 with a half height of 6.985, so 10 lies about 3 units above the top edge
// and -7 just under the bottom one. A larger camera size would bring the spawn points into view.
constexpr float kLaneRowAheadY = 10.0f;
constexpr float kLaneRowBehindY = -7.0f;

// The two catalogues the traffic director draws from.
struct Traffic {
    // Shared pointers, because the copy captured by the scene's builder must keep both catalogues
    // alive after RegisterDrivingScene returns, through every later load of the scene.
    std::shared_ptr<AutonomousVehicleLibrary> vehicles;
    std::shared_ptr<PoliceVehicleLibrary> police;
};

// The interface's elements are made through this helper too, so the order of calls is the order of
// siblings, and later siblings draw over earlier ones.
zx::GameObject& Child(zx::Engine& engine, zx::GameObject& parent, std::string name) {
    zx::GameObject& child = engine.CreateObject(std::move(name));
    child.transform().SetParent(&parent.transform(), false);
    return child;
}

// An interface element anchored at a point of its parent, size in canvas units.
zx::RectTransform& Element(zx::Engine& engine, zx::GameObject& parent, std::string name,
                           zx::Vec2 anchor, zx::Vec2 position, zx::Vec2 size) {
    // The anchor is a fraction of the parent, counted from its lower left corner, and the position
    // is an offset from that point. The pause button has anchor 1, 1 and position -90, -90, which
    // on the 1080 by 1920 canvas is the point 990, 1830. Callers that pass an empty size stretch
    // the element over its parent right afterwards.
    zx::GameObject& o = Child(engine, parent, std::move(name));
    auto& rect = o.AddComponent<zx::RectTransform>();
    rect.SetAnchors(anchor);
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

// Pictures let touches through unless the caller asks otherwise. The buttons ask for it so that
// they can be pressed, and so do the dark pause and loading covers, which must keep touches from
// the widgets under them. A full-screen tint that caught the pointer would swallow the touches
// meant for everything below it.
zx::UIImage& Image(zx::GameObject& o, zx::Color color, bool catchesPointer = false) {
    auto& image = o.AddComponent<zx::UIImage>();
    image.color = color;
    image.raycastTarget = catchesPointer;
    return image;
}

zx::Text& Label(zx::GameObject& o, std::string text, int size) {
    return AddUiLabel(o, std::move(text), size);
}

void BuildCamera(zx::Engine& engine) {
    zx::GameObject& o = engine.CreateObject("Main Camera");
    o.tag = "MainCamera";
    o.transform().SetPosition({0.0f, 0.0f, -10.0f});
    auto& camera = o.AddComponent<zx::Camera>();
    // Half the height of the view in world units, so 13.97 units of road show from top to bottom.
    // The spawn heights used for traffic and pick-ups are off screen only in relation to this
    // size.
    camera.orthographicSize = 6.985f;
    camera.backgroundColor = zx::Color(0.36f, 0.55f, 0.3f, 1.0f);  // the verge
    o.AddComponent<CameraZoom>();
    o.AddComponent<screenShaker>().cameraToShake = &camera;
    // The slow-motion look: a vignette ramped up while the finger is off, off at first.
    auto& vignette = o.AddComponent<Vignette>();
    vignette.curShader = "Vignette";
    vignette.VignettePower = 0.0f;
    vignette.SetEnabled(false);
    // The desaturator and the blur driver work on effects that sit on this same object, so each
    // effect is added first and its address handed over. Both effects start disabled and stay so
    // until something switches them on.
    o.AddComponent<CameraDesaturator>().Vignette = &vignette;
    auto& blur = o.AddComponent<zx::ScreenEffect>("Blur");
    blur.SetEnabled(false);
    o.AddComponent<CameraBlur>().Blur = &blur;
}

// The traffic director with its editor values: the first chase 20 to 40 s of game time into the
// scene; a civilian every 10 / road speed x 1.2 s in Normal traffic, twice as often in Heavy.
void BuildTraffic(zx::Engine& engine, const Traffic& traffic) {
    zx::GameObject& o = engine.CreateObject("CarSpawner");
    o.transform().SetPosition(kTrafficDirectorPosition);
    auto& spawner = o.AddComponent<CarSpawner>();
    spawner.MinimumModeSwitchDelay = 20.0f;
    spawner.MaximumModeSwitchDelay = 40.0f;
    spawner.TutorialSpawnFactor = 0.5f;
    // By the formula above, a road speed of 10 gives a civilian every 1.2 s in Normal traffic (1.2
    // x 1.0) and every 0.6 s in Heavy (1.2 x 0.5). A smaller factor therefore means denser
    // traffic.
    spawner.VehicleSpawnDelay = 1.2f;
    spawner.NormalTrafficFactor = 1.0f;
    spawner.HeavyTrafficFactor = 0.5f;
    spawner.SpawnJobVehicleMinDelay = 4.0f;
    spawner.SpawnJobVehicleMaxDelay = 8.0f;
    spawner.AutonomousVehicleLibrary = traffic.vehicles;
    spawner.PoliceVehicleLibrary = traffic.police;
    // Found by type and not passed in, so the road must already stand in the scene;
    // BuildDrivingScene builds it a few steps earlier. Called before that, this would find no
    // road.
    spawner.Road = engine.FindFirstOfType<Road>();
    for (LaneSpawn* lane : BuildLaneSpawnRow(engine, o.transform(), kLaneRowAheadY))
        spawner.LaneSpawnsAhead.emplace_back(lane);
    // The row behind gets a holder of its own, but the holder is a child of the director, so both
    // rows shift together when the director is moved.
    zx::GameObject& behind = Child(engine, o, "LaneSpawnsBehind");
    for (LaneSpawn* lane : BuildLaneSpawnRow(engine, behind.transform(), kLaneRowBehindY))
        spawner.LaneSpawnsBehind.emplace_back(lane);
}

// The pick-up spawners stand at the height of the lane points ahead: pick-ups appear there.
void BuildPickupSpawners(zx::Engine& engine) {
    // All three spawners stand in the middle of the road at the same height and differ only in
    // name and component, so a change of height here moves every kind of pick-up alike.
    auto spawner = [&engine](const char* name) -> zx::GameObject& {
        zx::GameObject& o = engine.CreateObject(name);
        o.transform().SetPosition({0.0f, kLaneRowAheadY, 0.0f});
        return o;
    };
    // The spawners are given template names, not objects. RegisterDrivingScene registers the
    // pick-up templates before the scene can be built, and a new kind of pick-up needs both its
    // template and its name in one of these lists.
    spawner("bombsSpawner").AddComponent<bombsSpawner>().bombs = {
        std::string(PickupTemplateNames::Bomb)};
    spawner("coinsSpawner").AddComponent<coinsSpawner>().coins = {
        std::string(PickupTemplateNames::Coin)};
    auto& briefcases = spawner("BriefcaseSpawner").AddComponent<BriefcaseSpawner>();
    briefcases.Items = {std::string(PickupTemplateNames::Briefcase)};
    briefcases.MinimumSpawnDelay = 4.0f;
    briefcases.MaximumSpawnDelay = 8.0f;
}

// The interface: a canvas over the screen with its main panel, and the driving screen's
// buttons, bars and covers in it.
void BuildInterface(zx::Engine& engine) {
    zx::GameObject& canvasObject = engine.CreateObject("Canvas");
    canvasObject.AddComponent<zx::Canvas>();
    // Positions and sizes below are in units of this portrait canvas, which the scaler fits to the
    // real screen. A width of 1080 puts the side edges 540 units from the middle, the figure to
    // check sliding widgets against.
    canvasObject.AddComponent<zx::CanvasScaler>().referenceResolution = {1080.0f, 1920.0f};
    zx::GameObject& panel = Child(engine, canvasObject, "MainPanel");
    panel.AddComponent<zx::RectTransform>().Stretch();
    panel.AddComponent<MainPanel>();

    // The controller sits on the canvas object itself, above the panel, and the rest of this
    // function fills in its pointers. A widget that is built but not assigned here is unknown to
    // it.
    auto& screen = canvasObject.AddComponent<DrivingSceneCanvasController>();
    screen.UICanvas = &canvasObject;
    screen.CoinsForAd = 50;
    screen.CoinsToContinue = 200;
    screen.GamesBeforeWatchAdForCoinsIsEnabled = 3;
    screen.CoinsNeededToSkipJob = 500;

    // The slow-motion wash: mid-grey over the road, under every widget.
    zx::RectTransform& wash = Element(engine, panel, "DesaturationWash", {0.5f, 0.5f}, {}, {});
    wash.Stretch();
    Image(wash.gameObject(), zx::Color(0.5f, 0.5f, 0.5f, 0.35f));
    auto& washGroup = wash.gameObject().AddComponent<zx::CanvasGroup>();
    // The group's alpha multiplies the picture's own 0.35: at 0 nothing shows, at 0.5 the wash is
    // 0.175 opaque, and at 1 it reaches 0.35, its strongest. The wash covers the whole screen, so
    // the group also lets touches through.
    washGroup.alpha = 0.0f;
    washGroup.blocksRaycasts = false;
    wash.gameObject().AddComponent<CanvasDesaturator>().CanvasGroup = &washGroup;

    // The chase vignette, first of the widgets so that every one draws over it. It stays active:
    // its alpha fades with the chase, and its pulse swaps the red and blue edges at every half.
    zx::RectTransform& vignette = Element(engine, panel, "ChaseVignette", {0.5f, 0.5f}, {}, {});
    vignette.Stretch();
    zx::UIImage& vignetteImage = Image(vignette.gameObject(), zx::Color(1.0f, 1.0f, 1.0f, 0.0f));
    const zx::Sprite* redEdges = Art::EnsureSprite(engine, "UI_VignetteRed");
    vignetteImage.SetSprite(redEdges);
    auto& vignettePulse = vignette.gameObject().AddComponent<GrowAndShrinkUIElement>();
    // The pulse never shrinks below full size, since a smaller picture would pull its edges into
    // view. At 1.06 the 1080 wide vignette becomes 1144.8, which hangs over by 32.4 units on each
    // side.
    vignettePulse.shrinkedScale = {1.0f, 1.0f, 1.0f};
    vignettePulse.fullSizedScale = {1.06f, 1.06f, 1.0f};
    vignettePulse.isGrowing = true;
    vignettePulse.isLoop = true;
    vignettePulse.Duration = 0.5f;
    vignettePulse.MovementEaser = MathUtils::Easer::Equations::SineEaseInOut;
    auto& vignetteMover = vignette.gameObject().AddComponent<ChaseVignetteMover>();
    // Red comes first to match the sprite the image already shows, so the pair and the picture
    // agree before the first swap.
    vignetteMover.Sprites = {redEdges, Art::EnsureSprite(engine, "UI_VignetteBlue")};
    vignetteMover.Image = &vignetteImage;
    vignetteMover.Grower = &vignettePulse;
    // This component and the mover share one image: one works on its visibility and the other on
    // its sprite. Neither should take over the other's part.
    auto& chaseOnly = vignette.gameObject().AddComponent<OnlyShowOnChase>();
    chaseOnly.VignetteImage = &vignetteImage;
    chaseOnly.DelayAfterChaseEnds = 2.0f;
    screen.OnlyShowOnChase = &chaseOnly;

    zx::RectTransform& red = Element(engine, panel, "RedOverlay", {0.5f, 0.5f}, {}, {});
    red.Stretch();
    // The overlay is active but fully transparent, so a flash needs only a change of alpha. It
    // does not catch the pointer, or the invisible sheet would block the screen.
    screen.RedOverlay = &Image(red.gameObject(), zx::Color(0.9f, 0.05f, 0.05f, 0.0f));

    zx::RectTransform& touch =
        Element(engine, panel, "TouchAreaIndicator", {0.5f, 0.0f}, {0.0f, 140.0f}, {220.0f, 60.0f});
    Image(touch.gameObject(), zx::Color(1.0f, 1.0f, 1.0f, 0.25f));
    AddTouchAreaHints(engine, touch.gameObject());
    screen.TouchAreaIndicator = &touch.gameObject();

    zx::RectTransform& fire =
        Element(engine, panel, "FireButton", {0.5f, 0.42f}, {}, {170.0f, 170.0f});
    Image(fire.gameObject(), zx::Color(0.9f, 0.2f, 0.1f, 0.9f), true);
    Label(Child(engine, fire.gameObject(), "Label"), "FIRE", 40);
    auto& fireHolder = fire.gameObject().AddComponent<fireBtn>();
    fireHolder.btn = &fire.gameObject().AddComponent<zx::Button>();
    screen.FireButton = &fireHolder;
    // Hidden only after it has been fully built and assigned. The controller holds the pointer, so
    // it can show the button later without searching for it.
    fire.gameObject().SetActive(false);

    // It has the same anchor as the fire button, 0.42 of the way up, so the two are meant to take
    // turns in one place and both start hidden. This one has no button and lets touches through.
    zx::RectTransform& noAmmo =
        Element(engine, panel, "NoAmmoButton", {0.5f, 0.42f}, {}, {150.0f, 150.0f});
    Image(noAmmo.gameObject(), zx::Color(0.4f, 0.4f, 0.4f, 0.8f));
    noAmmo.gameObject().SetActive(false);
    screen.NoAmmoButton = &noAmmo.gameObject();

    zx::RectTransform& score =
        Element(engine, panel, "ScoreUiFont", {0.5f, 1.0f}, {0.0f, -80.0f}, {500.0f, 90.0f});
    screen.ScoreUiFont = &Label(score.gameObject(), "0", 80);
    zx::RectTransform& best = Element(engine, panel, "HudBestScoreUiFont", {0.5f, 1.0f},
                                      {0.0f, -150.0f}, {500.0f, 50.0f});
    screen.HudBestScoreUiFont = &Label(best.gameObject(), "", 40);
    zx::RectTransform& coinsText =
        Element(engine, panel, "CoinsUiFont", {1.0f, 1.0f}, {-140.0f, -150.0f}, {220.0f, 70.0f});
    screen.CoinsUiFont = &Label(coinsText.gameObject(), "0", 60);
    screen.CoinsUiFont->color = zx::Color(1.0f, 0.85f, 0.1f, 1.0f);
    // A child of the coin count, anchored to its left edge, so it moves with the count. The count
    // is centred at x 940 and 220 wide, which puts its left edge at 830 and the token's centre at
    // 800.
    zx::RectTransform& token = Element(engine, coinsText.gameObject(), "CoinToken", {0.0f, 0.5f},
                                       {-30.0f, 0.0f}, {56.0f, 56.0f});
    Image(token.gameObject(), zx::Color::White()).SetSprite(Art::EnsureSprite(engine, "Icon_Coin"));
    screen.CoinTokenGrower = &token.gameObject().AddComponent<GrowAndShrinkUIElement>();
    screen.CoinTokenGrower->shrinkedScale = {1.0f, 1.0f, 1.0f};
    screen.CoinTokenGrower->fullSizedScale = {1.2f, 1.2f, 1.0f};
    screen.CoinTokenGrower->Duration = 0.15f;

    zx::RectTransform& skip =
        Element(engine, panel, "SkipJobCounter", {0.5f, 0.6f}, {}, {200.0f, 160.0f});
    screen.SkipJobCounter = &Label(skip.gameObject(), "3", 140);
    skip.gameObject().SetActive(false);

    // Anchored at the lower left corner so that its position reads as plain canvas coordinates:
    // 540, 960 is the middle of the 1080 by 1920 canvas.
    zx::RectTransform& plus =
        Element(engine, panel, "PlusOne", {0.0f, 0.0f}, {540.0f, 960.0f}, {200.0f, 70.0f});
    auto& plusLabel = plus.gameObject().AddComponent<DamageText>();
    plusLabel.Text = &Label(Child(engine, plus.gameObject(), "Text"), "+1", 56);
    zx::RectTransform& plusToken =
        Element(engine, plus.gameObject(), "Token", {1.0f, 0.5f}, {20.0f, 0.0f}, {44.0f, 44.0f});
    plusLabel.Token = &Image(plusToken.gameObject(), zx::Color::White());
    plus.gameObject().SetActive(false);
    screen.plusOneObjects = {&plusLabel};

    zx::RectTransform& pause =
        Element(engine, panel, "PauseButton", {1.0f, 1.0f}, {-90.0f, -90.0f}, {110.0f, 110.0f});
    Image(pause.gameObject(), zx::Color(1.0f, 1.0f, 1.0f, 0.8f), true);
    // The listener holds the controller by reference. That is sound because the controller is on
    // the canvas this button hangs under, so the two belong to the same tree.
    pause.gameObject().AddComponent<zx::Button>().onClick.AddListener(
        screen, [&screen] { screen.Pause(); });
    pause.gameObject().SetActive(false);
    screen.pauseButton = &pause.gameObject();

    zx::RectTransform& paused = Element(engine, panel, "PauseGamePanel", {0.5f, 0.5f}, {}, {});
    paused.Stretch();
    // The cover catches the pointer, so the widgets drawn below it cannot be pressed during a
    // pause. The resume button and the canister counter are its children and therefore appear and
    // vanish with it.
    Image(paused.gameObject(), zx::Color(0.0f, 0.0f, 0.0f, 0.6f), true);
    zx::RectTransform& resume =
        Element(engine, paused.gameObject(), "ResumeButton", {0.5f, 0.5f}, {}, {420.0f, 140.0f});
    Image(resume.gameObject(), zx::Color(0.2f, 0.6f, 0.9f, 1.0f), true);
    Label(Child(engine, resume.gameObject(), "Label"), "RESUME", 56);
    resume.gameObject().AddComponent<zx::Button>().onClick.AddListener(
        screen, [&screen] { screen.Resume(); });
    Element(engine, paused.gameObject(), "CanisterCounter", {0.5f, 0.7f}, {}, {320.0f, 170.0f})
        .gameObject()
        .AddComponent<InstantiateCanisterCounter>();
    paused.gameObject().SetActive(false);
    screen.pauseGamePanel = &paused.gameObject();

    screen.HPGauge = &BuildHPGauge(engine, panel);
    screen.BombsBarDisplay = &BuildBombsGauge(engine, panel);
    screen.ContextualBombCounter = &BuildContextualBombCounter(engine, panel);

    screen.gameplayMessages = &BuildGameplayMessages(engine, panel);
    BuildDamageTexts(engine, panel);
    auto& signs = BuildHazardSigns(engine, panel);
    screen.ApproachingIndicatorOverseer = &signs;
    // The heat banner slides in from the left, stays in the upper third and leaves to the right.
    zx::RectTransform& banner = Element(engine, panel, "HeatLevelUIIndicator", {0.5f, 0.7f},
                                        {-1100.0f, 0.0f}, {700.0f, 160.0f});
    Image(banner.gameObject(), zx::Color(0.85f, 0.1f, 0.1f, 0.9f));
    auto& heat = banner.gameObject().AddComponent<HeatLevelUIIndicator>();
    // Repeats the position the element was created with; change both together or the banner will
    // jump at its first slide. At -1100 the 700 wide banner spans -1450 to -750 from the middle,
    // well outside the screen's edge at -540, and 1100 mirrors this on the right.
    heat.InitialPosition = {-1100.0f, 0.0f};
    heat.CenterPosition = {0.0f, 0.0f};
    heat.FinalPosition = {1100.0f, 0.0f};
    heat.AnimationDuration = 0.4f;
    heat.AnimationStayTime = 1.2f;
    // Easing out on the way in makes the banner slow down as it reaches the centre; easing in on
    // the way out makes it start gently and leave fast.
    heat.AnimationEaserIn = MathUtils::Easer::Equations::QuadEaseOut;
    heat.AnimationEaserOut = MathUtils::Easer::Equations::QuadEaseIn;
    heat.Value = &Label(Child(engine, banner.gameObject(), "Value"), "", 100);
    // The banner is reached through the hazard signs' overseer and not through the controller, so
    // the signs must be built before this point.
    signs.HeatLevelIndicator = &heat;

    zx::RectTransform& loading = Element(engine, panel, "LoadingPanel", {0.5f, 0.5f}, {}, {});
    loading.Stretch();
    // Catches the pointer, so nothing under the panel can be tapped while it is shown.
    Image(loading.gameObject(), zx::Color(0.0f, 0.0f, 0.0f, 0.7f), true);
    loading.gameObject().SetActive(false);
    screen.LoadingPanel = &loading.gameObject();

    BuildEndOfRunInterface(engine, panel, screen);

    // The pregame: the powerup panel across the lower middle, home and car-store buttons in
    // the upper corners, all hidden until the pregame shows them.
    zx::RectTransform& powerups =
        Element(engine, panel, "PregamePowerupPanel", {0.5f, 0.35f}, {}, {900.0f, 180.0f});
    BuildPregamePowerupPanel(engine, screen, powerups.gameObject());
    powerups.gameObject().SetActive(false);
    zx::RectTransform& home =
        Element(engine, panel, "HomeButton", {0.0f, 1.0f}, {90.0f, -90.0f}, {110.0f, 110.0f});
    Image(home.gameObject(), zx::Color(1.0f, 1.0f, 1.0f, 0.8f), true);
    home.gameObject().AddComponent<zx::Button>().onClick.AddListener(screen, [&engine] {
        // The time scale is global and outlives the scene, so it is put back to full speed before
        // leaving. Otherwise the home scene would inherit whatever slowed or stopped time the
        // driving scene had set.
        zx::Time::SetTimeScale(1.0f);
        engine.LoadScene(Loader::kHomeSceneName);
    });
    home.gameObject().SetActive(false);
    screen.HomeButton = &home.gameObject();
    zx::RectTransform& store =
        Element(engine, panel, "StoreButton", {0.0f, 1.0f}, {90.0f, -220.0f}, {110.0f, 110.0f});
    Image(store.gameObject(), zx::Color(1.0f, 0.8f, 0.2f, 0.9f), true);
    store.gameObject().SetActive(false);
    screen.storeButton = &store.gameObject();
    screen.CarStoreButtonGrower = &store.gameObject().AddComponent<GrowAndShrinkUIElement>();
    // The coin doubler's mark beside the coin count.
    zx::RectTransform& doubler = Element(engine, panel, "CoinDoublerIndicatorImage", {1.0f, 1.0f},
                                         {-140.0f, -220.0f}, {90.0f, 50.0f});
    Image(doubler.gameObject(), zx::Color(1.0f, 0.85f, 0.1f, 1.0f));
    Label(Child(engine, doubler.gameObject(), "Label"), "x2", 40);
    doubler.gameObject().SetActive(false);
    screen.CoinDoublerIndicatorImage = &doubler.gameObject();
    BuildTutorialPrompts(engine, panel, screen);
    // The scene fader lies over everything else.
    zx::RectTransform& black = Element(engine, panel, "BlackImage", {0.5f, 0.5f}, {}, {});
    black.Stretch();
    auto& fader = canvasObject.AddComponent<FadeImageInAndOut>();
    // The fader's image is fully transparent at first and does not catch the pointer, because it
    // lies over every button built before it. The component is on the canvas, and only the picture
    // it fades is in the panel.
    fader.BlackImage = &Image(black.gameObject(), zx::Color(0.0f, 0.0f, 0.0f, 0.0f));
    fader.FadeOutOfSceneSpeed = 2.0f;
    fader.FadeIntoSceneSpeed = 2.0f;
    // The tutorial crash shows its wreck hint on the black.
    if (screen.gameplayMessages && screen.gameplayMessages->TutorialWreckMessage)
        screen.gameplayMessages->TutorialWreckMessage->transform().SetParent(&panel.transform(),
                                                                             false);

    BuildStoryInterface(engine, panel, screen);
    canvasObject.AddComponent<LegacyScreenFade>();
    // Added without its catalogue, which BuildDrivingScene sets once the interface is finished.
    // The starter does its work in OnStart, by which time the widgets above are wired to the
    // controller.
    canvasObject.AddComponent<DrivingSceneStarter>();
}

void BuildDrivingScene(zx::Engine& engine, const std::shared_ptr<PlayableVehicleLibrary>& catalogue,
                       const Traffic& traffic) {
    // The systems the scene relies on, in the order the frame should run them.
    engine.GetSystem<zx::PhysicsWorld>();
    engine.GetSystem<zx::Input>();
    // Behind the loading screen: the run's pictures and sounds, so that its frames make none.
    MakeDrivingArt(engine, *catalogue);

    zx::GameObject& root = engine.CreateObject("Driving Scene");
    // The hub gets the scenes a player can go to from here, as handles; a new exit from the
    // driving scene that should be preloaded has to be added to this list.
    root.AddComponent<AsyncSceneLoaderHub>().ScenesToPreload = {H::Home, H::CarStore, H::WinACar,
                                                                H::FreeCash, H::CardWinning};
    engine.CreateObject("InputReceiver").AddComponent<InputReceiver>();

    BuildCamera(engine);
    // The road is built first, as the argument, and its result goes to the lane banks. This line
    // must stay ahead of BuildTraffic, which looks the road up.
    BuildLaneBanks(engine, BuildRoad(engine));
    engine.Instantiate(RoadTemplateNames::DespawnColliders);
    engine.Instantiate(RoadTemplateNames::Environment);
    BuildTraffic(engine, traffic);
    BuildPickupSpawners(engine);
    // Sound is optional: without the template the scene logs a warning and is built silent,
    // whereas the despawn colliders and the environment are instantiated without such a check.
    if (engine.HasTemplate(kAudioTemplate))
        engine.Instantiate(kAudioTemplate);
    else
        zx::Log::Warning("The driving scene has no sound rig: no \"Audio\" template");
    BuildInterface(engine);
    BuildTutorial(engine);
    // The starter is found by type because BuildInterface returns nothing. If there is none, the
    // catalogue is simply not handed on.
    if (auto* starter = engine.FindFirstOfType<DrivingSceneStarter>())
        starter->catalogue = catalogue;
}

}  // namespace

// Passed as a callback to RegisterRoadTemplates, which knows the car only as a PlayableVehicle.
// The concrete class is chosen here, so another kind of player car needs a change in this function
// alone.
PlayableVehicle& MakePlayerCar(zx::GameObject& root) {
    root.transform().SetPosition({0.0f, kPlayerCarY, 0.0f});
    return root.AddComponent<VehicleController>();
}

void RegisterDrivingScene(zx::Engine& engine, std::shared_ptr<PlayableVehicleLibrary> catalogue) {
    // Checked before anything is registered: a null catalogue leaves the engine with neither the
    // templates nor the scene, and the builder may then dereference its catalogue without a check.
    if (!catalogue) {
        zx::Log::Error("The driving scene needs the vehicle catalogue");
        return;
    }
    RegisterPickupTemplates(engine);
    RegisterRoadTemplates(engine, *catalogue, MakePlayerCar);
    RegisterPoliceTemplates(engine);
    RegisterDrivingWidgetTemplates(engine);
    RegisterPowerupButtonTemplate(engine);
    std::shared_ptr<PoliceVehicleLibrary> police = MakePoliceVehicleLibrary();
    // The police library has to exist first, because the traffic templates are registered with a
    // plain pointer to it. The Traffic value shares its ownership, and the builder's capture keeps
    // it alive.
    const Traffic traffic{RegisterTrafficTemplates(engine, police.get()), police};
    // Catalogue and traffic are captured by value, so the builder has its own shares in them. The
    // engine is captured by reference and must outlive the registration.
    engine.RegisterScene(kDrivingSceneName, kDrivingSceneBuildIndex, [&engine, catalogue, traffic] {
        BuildDrivingScene(engine, catalogue, traffic);
    });
}

void DrivingSceneStarter::OnStart() {
    if (catalogue) {
        GameManager& manager = GameManager::Instance();
        // A library that is already set is kept. The starter only fills a gap, so loading the
        // driving scene again does not replace what the manager or the factory is using.
        if (!manager.VehicleLibrary)
            manager.VehicleLibrary = catalogue;
        VehicleFactory& factory = VehicleFactory::Instance();
        if (!factory.VehicleLibrary)
            factory.VehicleLibrary = catalogue;
    }
    // This comes after the libraries are handed over, so that whatever StartScene sets going finds
    // them in place. Without a controller the scene is left unstarted.
    if (DrivingSceneCanvasController* screen = DrivingSceneCanvasController::Instance())
        screen->StartScene();
}

}  // namespace Zandrix

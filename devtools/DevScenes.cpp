/*
 * Builds three test screens in code and registers them with the engine as scenes. RegisterDevTools
 * stores one builder per scene, and a screen's objects are made only when its builder runs. Each
 * builder starts with Screen for a camera and canvas, stretches a root object over the canvas and
 * fills it through Element, Label and CaptionButton. Test components go on the root or on the
 * button they serve, and their fields are then pointed at the elements just built. The row
 * template is registered as well, since the social and sprite screens refer to it by name.
 */
#include <string>
#include <vector>

#include "art/Assets.h"
#include "devtools/DebugUI.h"
#include "devtools/DevTools.h"
#include "devtools/LeaderboardTestButtons.h"
#include "devtools/ReinstallGame.h"
#include "devtools/SocialTest.h"
#include "devtools/TestSpriteLoading.h"
#include "devtools/TogglePin.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "frame/DeveloperToolsSwitch.h"
#include "frame/LeaderBoardUI.h"
#include "frame/LeaderboardRow.h"
#include "frame/LeaderboardTable.h"
#include "frame/SocialInitializer.h"

namespace Zandrix {
namespace {

// Registration and users share this constant, because the tables and the sprite test hold the
// template only by its name.
constexpr const char* kRowTemplate = "LeaderboardRow";

// Creates an object under parent with a RectTransform at the given place and size. The caller adds
// what is drawn or clicked, so the returned object shows nothing yet.
zx::GameObject& Element(zx::Engine& engine, zx::Transform& parent, const char* name, zx::Vec2 at,
                        zx::Vec2 size) {
    zx::GameObject& o = engine.CreateObject(name);
    o.transform().SetParent(&parent, false);
    auto& rect = o.AddComponent<zx::RectTransform>();
    rect.anchoredPosition = at;
    rect.sizeDelta = size;
    return o;
}

zx::Text& Label(zx::Engine& engine, zx::Transform& parent, const char* name, zx::Vec2 at,
                zx::Vec2 size, std::string text, int fontSize = 40) {
    auto& label = Element(engine, parent, name, at, size).AddComponent<zx::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.alignment = zx::TextAnchor::MiddleCenter;
    label.color = zx::Color{0.1f, 0.1f, 0.1f, 1};
    // Captions lie over their button's image, so they must not take the pointer's hits themselves.
    label.raycastTarget = false;
    return label;
}

// A grey button with its caption.
zx::Button& CaptionButton(zx::Engine& engine, zx::Transform& parent, const char* name, zx::Vec2 at,
                          std::string caption, zx::Vec2 size = {440, 90}) {
    zx::GameObject& o = Element(engine, parent, name, at, size);
    o.AddComponent<zx::UIImage>().color = zx::Color{0.75f, 0.75f, 0.75f, 1};
    auto& button = o.AddComponent<zx::Button>();
    // The caption gets the button's full size and no offset, so its centred text sits in the
    // middle of the image.
    Label(engine, o.transform(), "Caption", {}, size, std::move(caption), 32);
    return button;
}

// The main camera (white until told otherwise) and a canvas over the screen.
zx::Transform& Screen(zx::Engine& engine) {
    zx::GameObject& camera = engine.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.AddComponent<zx::Camera>().backgroundColor = zx::Color::White();
    zx::GameObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<zx::Canvas>();
    // The positions and sizes in the builders are laid out for this 1080 by 1920 reference; the
    // 1000-wide title, for one, fits inside it.
    canvas.AddComponent<zx::CanvasScaler>().referenceResolution = {1080.0f, 1920.0f};
    return canvas.transform();
}

void BuildVideoTest(zx::Engine& engine) {
    zx::Transform& canvas = Screen(engine);
    zx::GameObject& root = engine.CreateObject("DebugUI");
    root.transform().SetParent(&canvas, false);
    root.AddComponent<zx::RectTransform>().Stretch();
    // The title starts empty and gets its first text from DebugUI's availability check.
    zx::Text& title = Label(engine, root.transform(), "Title", {0, 600}, {1000, 120}, "", 56);
    zx::Button& watch =
        CaptionButton(engine, root.transform(), "WatchAdButton", {0, 0}, "Watch ad");
    auto& reinstall =
        CaptionButton(engine, root.transform(), "ReinstallButton", {0, -700}, "Reinstall game")
            .gameObject()
            .AddComponent<ReinstallGame>();
    // The listener needs the ReinstallGame component, so the button is fetched back from the
    // object they share.
    reinstall.GetComponent<zx::Button>()->onClick.AddListener(
        reinstall, [&reinstall] { reinstall.OnClick(); });
    auto& debug = root.AddComponent<DebugUI>();
    debug.Title = &title;
    debug.WatchAdButton = &watch;
}

// The callback is handed a row object and adds the parts to it: a 480 by 50 area with rank, name
// and score side by side. It keeps a reference to the engine, which must therefore outlive the
// registered template.
void RegisterRowTemplate(zx::Engine& engine) {
    engine.RegisterTemplate(kRowTemplate, [&engine](zx::GameObject& row) {
        row.AddComponent<zx::RectTransform>().sizeDelta = {480, 50};
        auto& line = row.AddComponent<LeaderboardRow>();
        line.Rank = &Label(engine, row.transform(), "Rank", {-200, 0}, {80, 50}, "", 30);
        line.Name = &Label(engine, row.transform(), "Name", {0, 0}, {300, 50}, "", 30);
        line.Score = &Label(engine, row.transform(), "Score", {200, 0}, {120, 50}, "", 30);
    });
}

// Table must be a component with a LeaderBoardRow field that takes the template's name, as
// TopFriendsTable and GlobalTable do.
template <class Table>
void AddTable(zx::Engine& engine, zx::Transform& parent, const char* name, zx::Vec2 at) {
    zx::GameObject& table = Element(engine, parent, name, at, {480, 300});
    table.AddComponent<Table>().LeaderBoardRow = kRowTemplate;
}

// Tool is a component with an OnClick method. It is put on the button's own object, and name
// serves both as object name and as caption.
template <class Tool>
void AddTestButton(zx::Engine& engine, zx::Transform& parent, const char* name, zx::Vec2 at) {
    zx::Button& button = CaptionButton(engine, parent, name, at, name, {320, 70});
    auto& tool = button.gameObject().AddComponent<Tool>();
    button.onClick.AddListener(tool, [&tool] { tool.OnClick(); });
}

void BuildSocialTest(zx::Engine& engine) {
    zx::Transform& canvas = Screen(engine);
    zx::GameObject& root = engine.CreateObject("SocialTest");
    root.transform().SetParent(&canvas, false);
    root.AddComponent<zx::RectTransform>().Stretch();
    root.AddComponent<SocialInitializer>();
    zx::Text& output =
        Label(engine, root.transform(), "OutputField", {0, 600}, {1040, 600}, "", 26);
    output.alignment = zx::TextAnchor::UpperLeft;
    auto& test = root.AddComponent<SocialTest>();
    test.OutputField = &output;
    // Pairing a member pointer with a caption lets one loop create each button and store it in the
    // matching field of the test.
    struct Slot {
        zx::Ref<zx::Button> SocialTest::*field;
        const char* name;
    };
    const Slot slots[] = {
        {&SocialTest::ShowTopTenButton, "Top ten"},
        {&SocialTest::ShowAllButton, "All scores"},
        {&SocialTest::ShowMyScoreButton, "My score"},
        {&SocialTest::SetMyScoreTenAboveHighestButton, "Top + 10"},
        {&SocialTest::GoToHomeScreenButton, "Home"},
        {&SocialTest::ShowLeaderboardUIButton, "Game center"},
        {&SocialTest::ShowGlobalLeaderboardUIButton, "Leaderboards"},
        {&SocialTest::ShowAchievementsUIButton, "Achievements"},
        {&SocialTest::ShowTodaysUIButton, "Today"},
        {&SocialTest::ShowAllTimeUIButton, "All time"},
    };
    for (size_t i = 0; i < std::size(slots); ++i) {
        // Even indices go to the left column, odd ones to the right, and the integer division
        // moves down one row for every pair. Index 3 lands at x 270, y 100, and the last, index 9,
        // at x 270, y -200.
        const float x = i % 2 == 0 ? -270.0f : 270.0f;
        const float y = 200.0f - 100.0f * static_cast<float>(i / 2);
        test.*(slots[i].field) = &CaptionButton(engine, root.transform(), slots[i].name, {x, y},
                                                slots[i].name, {500, 80});
    }
    AddTable<TopFriendsTable>(engine, root.transform(), "TopFriendsTable", {-270, -500});
    AddTable<GlobalTable>(engine, root.transform(), "GlobalTable", {270, -500});
    AddTestButton<ReportHighscore>(engine, root.transform(), "ReportHighscore", {-360, -780});
    AddTestButton<ShowLeaderboardByID>(engine, root.transform(), "ShowLeaderboardByID", {0, -780});
    AddTestButton<ShowLeaderboardsUI>(engine, root.transform(), "ShowLeaderboardsUI", {360, -780});
    AddTestButton<GetHighscore>(engine, root.transform(), "GetHighscore", {-360, -870});
    zx::Button& back =
        CaptionButton(engine, root.transform(), "ReturnToMenu", {360, -870}, "Menu", {320, 70});
    auto& ui = back.gameObject().AddComponent<LeaderBoardUI>();
    back.onClick.AddListener(ui, [&ui] { ui.ReturnToMenu(); });
}

void BuildSpriteTest(zx::Engine& engine) {
    zx::Transform& canvas = Screen(engine);
    zx::GameObject& root = engine.CreateObject("TestSpriteLoading");
    root.transform().SetParent(&canvas, false);
    root.AddComponent<zx::RectTransform>().Stretch();
    auto image = [&](const char* name, float y) {
        zx::UIImage* i = &Element(engine, root.transform(), name, {0, y}, {300, 300})
                              .AddComponent<zx::UIImage>();
        return zx::Ref<zx::UIImage>(i);
    };
    auto& test = root.AddComponent<TestSpriteLoading>();
    test.SpriteImage = image("SpriteImage", 500);
    test.SpriteMapImage = image("SpriteMapImage", 150);
    test.SpriteResourcesImage = image("SpriteResourcesImage", -200);
    test.Sprite = Art::EnsureSprite(engine, "Coin");
    test.SpriteMap[PowerupType::ShieldDeflector] = Art::EnsureSprite(engine, "Bomb");
    // The result is dropped, since the test receives this sprite by name alone; the two before it
    // are handed over directly.
    Art::EnsureSprite(engine, "Briefcase");
    test.SpriteName = "Briefcase";
    test.Template = kRowTemplate;
    zx::Button& pin = CaptionButton(engine, root.transform(), "TogglePin", {0, -600}, "Pin");
    auto& toggle = pin.gameObject().AddComponent<TogglePin>();
    pin.onClick.AddListener(toggle, [&toggle] { toggle.Click(); });
}

}  // namespace

// These must stay the same three names that RegisterDevTools registers.
std::vector<std::string> DevSceneNames() {
    return {kVideoTestScene, kSocialTestScene, kSpriteTestScene};
}

void RegisterDevTools(zx::Engine& engine) {
    DeveloperToolsSwitch::TurnOn(engine);
    RegisterRowTemplate(engine);
    // Build indices past the game's own scenes.
    engine.RegisterScene(kVideoTestScene, 100, [&engine] { BuildVideoTest(engine); });
    engine.RegisterScene(kSocialTestScene, 101, [&engine] { BuildSocialTest(engine); });
    engine.RegisterScene(kSpriteTestScene, 102, [&engine] { BuildSpriteTest(engine); });
}

}  // namespace Zandrix

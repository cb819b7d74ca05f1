/*
 * Builds the pregame powerup row in two parts. The button template makes one button with its child
 * pictures and texts and wires each of them into the PregamePowerupButton's fields. The panel
 * builder prepares the row's layout, tells the panel which template to use, and gives the driving
 * screen a map from powerup type to pictures. The button's icon starts empty, since the picture
 * depends on the powerup.
 */
#include "scenes/PowerupPanelTemplates.h"

#include <string>

#include "art/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "frame/FadeGraphics.h"
#include "scenes/UiBuilders.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/PowerupButtonChargesWidget.h"
#include "screen/PowerupButtonTimerWidget.h"
#include "screen/PowerupIconSpriteHolder.h"
#include "screen/PregamePowerupButton.h"
#include "screen/PregamePowerupPanel.h"

namespace Zandrix {
namespace {

constexpr float kBox = 160.0f;  // canvas units a button

// Pictures ignore touches by default here, so that the glow, icon and padlock lying over or around
// the box do not take its taps. A null sprite name becomes an empty one.
zx::UIImage& Picture(zx::Engine& engine, zx::GameObject& parent, const char* name, zx::Vec2 at,
                     zx::Vec2 size, const char* sprite) {
    auto& image = UiPicture(engine, parent, name, at, size, sprite ? sprite : "");
    image.raycastTarget = false;
    return image;
}

// The order must match the fields of PowerupSprites: on, off, locked, promo. The kind "Shield"
// asks for "Powerup_Shield_On", "Powerup_Shield_Off" and so on.
PowerupSprites Looks(zx::Engine& engine, const std::string& kind) {
    const std::string base = "Powerup_" + kind;
    return {Art::EnsureSprite(engine, base + "_On"), Art::EnsureSprite(engine, base + "_Off"),
            Art::EnsureSprite(engine, base + "_Locked"),
            Art::EnsureSprite(engine, base + "_Promo")};
}

}  // namespace

void RegisterPowerupButtonTemplate(zx::Engine& engine) {
    engine.RegisterTemplate(kPregamePowerupButtonTemplate, [&engine](zx::GameObject& root) {
        // Child positions and sizes below are in the same canvas units; the glow, at 1.5 times
        // 160, is 240 wide and shows 40 units past each side.
        root.AddComponent<zx::RectTransform>().sizeDelta = {kBox, kBox};
        auto& button = root.AddComponent<PregamePowerupButton>();
        // The glow reaches past the box, so that it shows around an active powerup only.
        button.Rays = &Picture(engine, root, "Rays", {}, {kBox * 1.5f, kBox * 1.5f}, "Powerup_Rays")
                           .gameObject();
        zx::UIImage& box = Picture(engine, root, "Box", {}, {kBox, kBox}, "UI_Rounded");
        // The box is the one picture that takes touches, and it carries the Button component.
        box.raycastTarget = true;
        button.PowerupBoxBackground = &box;
        button.Button = &box.gameObject().AddComponent<zx::Button>();
        button.Icon = &Picture(engine, root, "Icon", {0, 8}, {kBox * 0.75f, kBox * 0.75f}, nullptr);
        button.Lock = &Picture(engine, root, "Lock", {50, 50}, {70, 70}, "Icon_Lock").gameObject();
        zx::Text& charges = UiLabel(engine, root, "Charges", {48, -52}, {70, 56}, "", 44);
        auto& chargesWidget = charges.gameObject().AddComponent<PowerupButtonChargesWidget>();
        chargesWidget.Text = &charges;
        button.PowerupButtonChargesWidget = &chargesWidget;
        zx::Text& timer = UiLabel(engine, root, "Timer", {0, -60}, {kBox, 44}, "", 30);
        auto& timerWidget = timer.gameObject().AddComponent<PowerupButtonTimerWidget>();
        timerWidget.Text = &timer;
        button.PowerupButtonTimerWidget = &timerWidget;
        auto& fade = root.AddComponent<FadeGraphics>();
        fade.Duration = 0.3f;
        // The search runs after all the pictures and texts exist; a graphic added below this line
        // would not be there to be found and would miss the fade.
        fade.FindGraphicsInSubstructure();
        button.FadeGraphics = &fade;
    });
}

void BuildPregamePowerupPanel(zx::Engine& engine, DrivingSceneCanvasController& screen,
                              zx::GameObject& row) {
    auto& layout = row.AddComponent<zx::HorizontalLayoutGroup>();
    layout.spacing = 18.0f;
    layout.childAlignment = zx::TextAnchor::MiddleCenter;
    auto& panel = row.AddComponent<PregamePowerupPanel>();
    panel.PregamePowerupButtonTemplate = kPregamePowerupButtonTemplate;
    screen.PregamePowerupPanel = &panel;

    // The pictures' holder sits on the screen's own object, while the layout and the panel sit on
    // the row.
    auto& holder = screen.gameObject().AddComponent<PowerupIconSpriteHolder>();
    // The art names are shorter than the enum names, so each pair is written out: ShieldDeflector
    // uses "Shield", CoinMagnet uses "Magnet". A new powerup type needs its own entry here.
    holder.PowerupTypeToSprites = {
        {PowerupType::ShieldDeflector, Looks(engine, "Shield")},
        {PowerupType::SuperBomb, Looks(engine, "SuperBomb")},
        {PowerupType::SuperTires, Looks(engine, "SuperTires")},
        {PowerupType::CoinMagnet, Looks(engine, "Magnet")},
        {PowerupType::CoinDoubler, Looks(engine, "Doubler")},
    };
    screen.PowerupIconSpriteHolder = &holder;
}

}  // namespace Zandrix

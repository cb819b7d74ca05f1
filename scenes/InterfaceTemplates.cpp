#include "scenes/InterfaceTemplates.h"

#include <string>

#include "art/Assets.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "frame/ResourceLoader.h"
#include "frame/TextureMaps.h"
#include "frame/UserInterfaceResources.h"
#include "progression/Popup.h"

namespace Zandrix {
namespace {

using Names = UserInterfaceResources::Names;

zx::RectTransform& Element(zx::Engine& engine, zx::GameObject& parent, const char* name,
                           zx::Vec2 at, zx::Vec2 size) {
    zx::GameObject& o = engine.CreateObject(name);
    o.transform().SetParent(&parent.transform(), false);
    auto& rect = o.AddComponent<zx::RectTransform>();
    rect.anchoredPosition = at;
    rect.sizeDelta = size;
    return rect;
}

zx::UIImage& Picture(zx::Engine& engine, zx::GameObject& parent, const char* name, zx::Vec2 at,
                     zx::Vec2 size, std::string_view sprite) {
    auto& image = Element(engine, parent, name, at, size).gameObject().AddComponent<zx::UIImage>();
    image.SetSprite(Art::EnsureSprite(engine, sprite));
    return image;
}

zx::Text& Label(zx::Engine& engine, zx::GameObject& parent, const char* name, zx::Vec2 at,
                zx::Vec2 size, std::string text, int fontSize) {
    auto& label = Element(engine, parent, name, at, size).gameObject().AddComponent<zx::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.alignment = zx::TextAnchor::MiddleCenter;
    label.raycastTarget = false;
    return label;
}

// A button with a caption; the click closes the popup whose root is given.
zx::Button& CloseButton(zx::Engine& engine, zx::GameObject& parent, zx::GameObject& popupRoot,
                        const char* name, zx::Vec2 at, zx::Vec2 size, std::string_view sprite,
                        std::string caption) {
    zx::UIImage& image = Picture(engine, parent, name, at, size, sprite);
    auto& button = image.gameObject().AddComponent<zx::Button>();
    if (!caption.empty())
        Label(engine, image.gameObject(), "Caption", {}, size, std::move(caption), 44);
    zx::Ref<zx::GameObject> root = &popupRoot;
    button.onClick.AddListener(popupRoot, [root] {
        if (root)
            zx::Destroy(*root);
    });
    return button;
}

// A modal popup: a dimmer over the whole screen and a panel with a title, a text, an
// answer button and a close button. The panel waits inactive until the popup is shown.
void RegisterPopup(zx::Engine& engine, const char* templateName, std::string title,
                   std::string body, std::string answer) {
    engine.RegisterTemplate(templateName, [&engine, title, body, answer](zx::GameObject& root) {
        root.AddComponent<zx::RectTransform>().Stretch();
        auto& dimmer = root.AddComponent<zx::UIImage>();
        dimmer.color = zx::Color(0.0f, 0.0f, 0.0f, 0.6f);
        auto& popup = root.AddComponent<Popup>();
        popup.HasCloseButton = true;

        zx::UIImage& panel = Picture(engine, root, "MainPanel", {}, {900, 900}, "UI_Panel");
        zx::GameObject& p = panel.gameObject();
        popup.MainPanel = &p;
        Label(engine, p, "Title", {0, 330}, {820, 120}, title, 64);
        Label(engine, p, "Description", {0, 40}, {800, 400}, body, 44).wrap = true;
        CloseButton(engine, p, root, "Answer Button", {0, -320}, {520, 150}, "UI_ButtonGreen",
                    answer);
        CloseButton(engine, p, root, "Close Button", {390, 390}, {110, 110}, "Icon_Close", "");
        p.SetActive(false);
    });
}

void RegisterCanisterCounter(zx::Engine& engine) {
    engine.RegisterTemplate(Names::CanisterCounterPanel, [&engine](zx::GameObject& root) {
        auto& rect = root.AddComponent<zx::RectTransform>();
        rect.SetAnchors({1.0f, 1.0f});
        rect.pivot = {1.0f, 1.0f};
        rect.anchoredPosition = {-30, -30};
        rect.sizeDelta = {260, 110};
        root.AddComponent<zx::UIImage>().SetSprite(Art::EnsureSprite(engine, "UI_Rounded"));
        Picture(engine, root, "Canister", {-70, 0}, {80, 80}, "FuelCanister");
        Label(engine, root, "Count", {50, 0}, {130, 90}, "0", 56);
    });
}

void RegisterMessage(zx::Engine& engine) {
    engine.RegisterTemplate(Names::Message, [&engine](zx::GameObject& root) {
        auto& rect = root.AddComponent<zx::RectTransform>();
        rect.sizeDelta = {900, 320};
        root.AddComponent<zx::UIImage>().SetSprite(Art::EnsureSprite(engine, "UI_PanelLight"));
        Label(engine, root, "Text", {}, {840, 280}, "", 48).wrap = true;
    });
}

}  // namespace

void RegisterInterfaceTemplates(zx::Engine& engine) {
    RegisterPopup(engine, Names::UnlockPowerupPopup, "Unlock Powerup",
                  "Unlock this powerup for your runs.", "Unlock");
    RegisterPopup(engine, Names::BuyMorePowerupsPopup, "More Powerups",
                  "You have used up this powerup. Get more charges?", "Get more");
    RegisterPopup(engine, Names::ShowJobUnlockedPowerupPopup, "Powerup Unlocked!",
                  "Finishing that job unlocked a new powerup.", "Great");
    RegisterPopup(engine, Names::UnlockSurvivalModePopup, "Arcade Mode Unlocked!",
                  "Arcade runs are open: chase the high score.", "Let's go");
    RegisterPopup(engine, Names::BuyFuelPopup, "Out of Fuel",
                  "Your tank is empty. Wait for a canister to refill or fill up now.", "Refill");
    RegisterPopup(engine, Names::WonFreeFuelRefillPopup, "Free Refill!",
                  "Your tank has been filled up for free.", "Thanks");
    RegisterPopup(engine, Names::BuySurvivalModePopup, "Arcade Mode",
                  "Finish more jobs, or unlock arcade runs now.", "Unlock");
    RegisterPopup(engine, Names::RewardTierUnlockedPopup, "New Cars!",
                  "A new tier of cars can now be won.", "Show me");
    RegisterPopup(engine, Names::StarRatingPopup, "Enjoying the ride?",
                  "Tell us how you like the game.", "Rate");
    RegisterCanisterCounter(engine);
    RegisterMessage(engine);

    BuiltInResources::Register<TextureMaps>(engine, Names::TextureMaps, [] {
        auto maps = std::make_shared<TextureMaps>();
        maps->PowerupTypeToTexture = {
            {PowerupType::None, "Icon_Star"},       {PowerupType::ShieldDeflector, "Icon_Heart"},
            {PowerupType::SuperBomb, "Icon_Bomb"},  {PowerupType::SuperTires, "Icon_Play"},
            {PowerupType::CoinMagnet, "Icon_Coin"}, {PowerupType::CoinDoubler, "Icon_Coin"},
        };
        return maps;
    });
}

}  // namespace Zandrix

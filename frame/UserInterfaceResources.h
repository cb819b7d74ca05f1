#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "frame/GameObjectSingleton.h"
#include "frame/ResourceLoader.h"
#include "frame/TextureMaps.h"
#include "progression/PowerupType.h"

namespace zx {
class Sprite;
}

namespace Zandrix {

/// The templates of the popups, the message box and a few widgets, created on demand, and the
/// place where they are put: the current scene's main panel.
class UserInterfaceResources : public GameObjectSingleton<UserInterfaceResources> {
public:
    // The template handles, made once per process in this order.
    static ResourceLoader<ObjectTemplate>& UnlockPowerupPopupTemplatePrefabLoader();
    static ResourceLoader<ObjectTemplate>& BuyMorePowerupsPopupTemplatePrefabLoader();
    static ResourceLoader<ObjectTemplate>& ShowJobUnlockedPowerupPopupTemplatePrefabLoader();
    static ResourceLoader<ObjectTemplate>& UnlockSurvivalModePopupTemplatePrefabLoader();
    static ResourceLoader<ObjectTemplate>& BuyFuelPopupTemplatePrefabLoader();
    static ResourceLoader<ObjectTemplate>& WonFreeFuelRefillPopupTemplatePrefabLoader();
    static ResourceLoader<ObjectTemplate>& BuySurvivalModePopupTemplatePrefabLoader();
    static ResourceLoader<ObjectTemplate>& RewardTierUnlockedPopupTemplatePrefabLoader();
    static ResourceLoader<ObjectTemplate>& CreateStarRatingPopupTemplatePrefabLoader();
    static ResourceLoader<ObjectTemplate>& CanisterCounterPanelTemplatePrefabLoader();
    static ResourceLoader<ObjectTemplate>& MessageTemplatePrefabLoader();
    static ResourceLoader<Zandrix::TextureMaps>& TextureMaps();

    /// The template names, as the built-in resources carry them.
    struct Names {
        static constexpr const char* UnlockPowerupPopup = "Unlock Powerup Popup Template";
        static constexpr const char* BuyMorePowerupsPopup = "Buy More Powerups Popup Template";
        static constexpr const char* ShowJobUnlockedPowerupPopup =
            "Show Job Unlocked Powerup Popup Template";
        static constexpr const char* UnlockSurvivalModePopup =
            "Unlock Survival Mode Popup Template";
        static constexpr const char* BuyFuelPopup = "Buy Fuel Popup Template";
        static constexpr const char* WonFreeFuelRefillPopup = "Won Free Fuel Refill Popup Template";
        static constexpr const char* BuySurvivalModePopup = "Buy Survival Mode Popup Template";
        static constexpr const char* RewardTierUnlockedPopup =
            "Reward Tier Unlocked Popup Template";
        static constexpr const char* StarRatingPopup = "Star Rating Popup Template";
        static constexpr const char* CanisterCounterPanel = "Canister Counter Panel";
        static constexpr const char* Message = "Message Template";
        static constexpr const char* TextureMaps = "Texture Maps";
    };

    /// Cache of MainPanel.
    zx::Ref<zx::GameObject> mainPanel;

    /// The current scene's main panel: the cached one while alive; else the object of the first
    /// MainPanel on the first active canvas or its active descendants (cached); else the
    /// canvas's own object (not cached). No canvas: the error "Scene has no canvas" and null.
    zx::GameObject* MainPanel();
    /// The picture of a powerup kind, or null (logged) when the record lacks it.
    const zx::Sprite* GetPowerupTexture(PowerupType powerupType);
};

}  // namespace Zandrix

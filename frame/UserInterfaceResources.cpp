/*
 * Hands out shared loaders for interface templates, finds the object that popups are placed under,
 * and turns a powerup kind into a sprite. The loaders live in one per-process set that the static
 * accessors reach through a single function, so they need no instance. The panel and sprite
 * lookups do need one, since they go through the engine of this component's object. Both report
 * failure by logging and returning null, so callers must test the result.
 */
#include "frame/UserInterfaceResources.h"

#include "art/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "frame/MainPanel.h"

namespace Zandrix {
namespace {

using Names = UserInterfaceResources::Names;

// One loader per resource, each bound to its name on construction. Members are constructed in
// declaration order, which matches the order of the accessors in the class. A further template
// needs a name, a member here and an accessor.
struct Loaders {
    ResourceLoader<ObjectTemplate> unlockPowerup{Names::UnlockPowerupPopup};
    ResourceLoader<ObjectTemplate> buyMorePowerups{Names::BuyMorePowerupsPopup};
    ResourceLoader<ObjectTemplate> showJobUnlockedPowerup{Names::ShowJobUnlockedPowerupPopup};
    ResourceLoader<ObjectTemplate> unlockSurvivalMode{Names::UnlockSurvivalModePopup};
    ResourceLoader<ObjectTemplate> buyFuel{Names::BuyFuelPopup};
    ResourceLoader<ObjectTemplate> wonFreeFuelRefill{Names::WonFreeFuelRefillPopup};
    ResourceLoader<ObjectTemplate> buySurvivalMode{Names::BuySurvivalModePopup};
    ResourceLoader<ObjectTemplate> rewardTierUnlocked{Names::RewardTierUnlockedPopup};
    ResourceLoader<ObjectTemplate> starRating{Names::StarRatingPopup};
    ResourceLoader<ObjectTemplate> canisterCounter{Names::CanisterCounterPanel};
    ResourceLoader<ObjectTemplate> message{Names::Message};
    ResourceLoader<Zandrix::TextureMaps> textureMaps{Names::TextureMaps};
};

// The single way to the shared set; the accessors below return references into it, so callers of
// the same accessor work on the same loader.
Loaders& All() {
    return ProcessStatics::Get<Loaders>();
}

}  // namespace

ResourceLoader<ObjectTemplate>& UserInterfaceResources::UnlockPowerupPopupTemplatePrefabLoader() {
    return All().unlockPowerup;
}
ResourceLoader<ObjectTemplate>& UserInterfaceResources::BuyMorePowerupsPopupTemplatePrefabLoader() {
    return All().buyMorePowerups;
}
ResourceLoader<ObjectTemplate>&
UserInterfaceResources::ShowJobUnlockedPowerupPopupTemplatePrefabLoader() {
    return All().showJobUnlockedPowerup;
}
ResourceLoader<ObjectTemplate>&
UserInterfaceResources::UnlockSurvivalModePopupTemplatePrefabLoader() {
    return All().unlockSurvivalMode;
}
ResourceLoader<ObjectTemplate>& UserInterfaceResources::BuyFuelPopupTemplatePrefabLoader() {
    return All().buyFuel;
}
ResourceLoader<ObjectTemplate>&
UserInterfaceResources::WonFreeFuelRefillPopupTemplatePrefabLoader() {
    return All().wonFreeFuelRefill;
}
ResourceLoader<ObjectTemplate>& UserInterfaceResources::BuySurvivalModePopupTemplatePrefabLoader() {
    return All().buySurvivalMode;
}
ResourceLoader<ObjectTemplate>&
UserInterfaceResources::RewardTierUnlockedPopupTemplatePrefabLoader() {
    return All().rewardTierUnlocked;
}
// Returns the loader like its neighbours, despite the verb in its name.
ResourceLoader<ObjectTemplate>&
UserInterfaceResources::CreateStarRatingPopupTemplatePrefabLoader() {
    return All().starRating;
}
ResourceLoader<ObjectTemplate>& UserInterfaceResources::CanisterCounterPanelTemplatePrefabLoader() {
    return All().canisterCounter;
}
ResourceLoader<ObjectTemplate>& UserInterfaceResources::MessageTemplatePrefabLoader() {
    return All().message;
}
ResourceLoader<Zandrix::TextureMaps>& UserInterfaceResources::TextureMaps() {
    return All().textureMaps;
}

zx::GameObject* UserInterfaceResources::MainPanel() {
    // The handle reads as absent once its object is gone, so after a scene change the search below
    // runs again.
    if (mainPanel)
        return mainPanel.Get();
    zx::Canvas* canvas = gameObject().engine().FindFirstOfType<zx::Canvas>();
    if (!canvas) {
        zx::Log::Error("Scene has no canvas");
        return nullptr;
    }
    // The class name is qualified because, inside this class, MainPanel means the method.
    if (auto* marker = canvas->gameObject().GetComponentInChildren<Zandrix::MainPanel>()) {
        mainPanel = &marker->gameObject();
        return mainPanel.Get();
    }
    // Left out of the cache so that a later call can still find a marked panel that has appeared
    // since.
    return &canvas->gameObject();
}

// Works in two steps, kind to sprite name through the record, then name to sprite through the art
// code; each step that fails logs its own error.
const zx::Sprite* UserInterfaceResources::GetPowerupTexture(PowerupType powerupType) {
    // The local shared pointer keeps the record alive while the iterator into its map is in use.
    // The type is qualified because TextureMaps alone would mean the accessor.
    std::shared_ptr<const Zandrix::TextureMaps> maps = TextureMaps().Resource();
    if (!maps) {
        zx::Log::Error("No Texture Maps record");
        return nullptr;
    }
    auto it = maps->PowerupTypeToTexture.find(powerupType);
    // Looked up with find, so a missing kind is reported by its number and no empty entry is made.
    if (it == maps->PowerupTypeToTexture.end()) {
        zx::Log::Error(zx::Format("Texture Maps has no picture for powerup kind {0}",
                                  static_cast<int>(powerupType)));
        return nullptr;
    }
    const zx::Sprite* sprite = Art::EnsureSprite(gameObject().engine(), it->second);
    if (!sprite)
        zx::Log::Error("No sprite named " + it->second);
    return sprite;
}

}  // namespace Zandrix

/*
 * Builds, tracks and closes the modal popups. The factories run Place, which copies a template
 * under the main panel, and then Kind, which checks its class; the caller gets a popup that stays
 * invisible until Show. OnCreate and OnDestroyed keep a list of live popups, which FirstActive
 * searches for AnyInScene and HandleBackKey. Close shrinks the panel first and destroys the object
 * when the shrinking ends.
 */
#include "progression/Popup.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "frame/GrowAndShrinkUIElement.h"
#include "frame/ProcessStatics.h"
#include "frame/UserInterfaceResources.h"
#include "progression/BuyFuelPopup.h"
#include "progression/BuyMorePowerupsPopup.h"
#include "progression/BuySurvivalModePopup.h"
#include "progression/FreeFuelRefillPopup.h"
#include "progression/RewardTierUnlockedPopup.h"
#include "progression/ShowJobUnlockedPowerupPopup.h"
#include "progression/StarsRatingPopup.h"
#include "progression/SurvivalModeUnlockedPopup.h"
#include "progression/UnlockPowerupPopup.h"

namespace Zandrix {

using R = UserInterfaceResources;

namespace {

// The popups alive in the current engine, in the order they were made.
struct LivePopups {
    std::vector<zx::Ref<Popup>> list;
};

std::vector<zx::Ref<Popup>>& Live() {
    return ProcessStatics::Get<LivePopups>().list;
}

}  // namespace

void Popup::OnCreate() {
    Live().emplace_back(this);
}

// Entries whose handle is already empty are swept out along with this one.
void Popup::OnDestroyed() {
    std::erase_if(Live(), [this](const zx::Ref<Popup>& p) { return !p || p.Get() == this; });
}

// The search follows creation order, not drawing order: with two active popups the older one is
// returned, even if the newer is drawn above it.
Popup* Popup::FirstActive() {
    for (const zx::Ref<Popup>& popup : Live())
        if (popup && popup->gameObject().activeInHierarchy())
            return popup.Get();
    return nullptr;
}

void Popup::Show() {
    // The grower starts when its panel is enabled, so duration and clock must be set before
    // MainPanel is activated. Real time lets it grow even while game time stands still.
    if (Grower) {
        Grower->Duration = kGrowDuration;
        Grower->IsRealtime = true;
    }
    if (MainPanel)
        MainPanel->SetActive(true);
}

void Popup::Close() {
    if (closing_)
        return;
    // Set before either way out and never cleared, so a second Close during the 0.25 s shrink
    // starts no second shrink.
    closing_ = true;
    // The grower can only count its time on an active panel; a popup never shown goes at once.
    if (!Grower || !Grower->gameObject().activeInHierarchy()) {
        zx::Destroy(gameObject());
        return;
    }
    // The callback holds a handle to the object rather than this, since the popup may be destroyed
    // by other means before the shrink ends; the handle is then empty and nothing happens.
    const zx::Ref<zx::GameObject> root = &gameObject();
    Grower->Shrink(
        [root] {
            if (root)
                zx::Destroy(*root);
        },
        kGrowDuration, MathUtils::Easer::Equations::Linear);
}

// Looks at the panel, while FirstActive looks at the popup's own object. A popup that was created
// but not yet shown is therefore not active here, yet AnyInScene already counts it.
bool Popup::IsActive() const {
    return MainPanel && MainPanel->activeInHierarchy();
}

Popup* Popup::Place(ResourceLoader<ObjectTemplate>& loader, int offset) {
    zx::GameObject* panel = R::Instance().MainPanel();
    if (!panel)
        return nullptr;
    zx::GameObject* copy = loader.Instantiate(&panel->transform());
    if (!copy) {
        zx::Log::Error("No popup template named " + loader.defaultResourceName);
        return nullptr;
    }
    auto* popup = copy->GetComponent<Popup>();
    // Any popup class passes here; Kind checks the exact one later. The copy is destroyed on
    // failure so that no stray object stays under the main panel.
    if (!popup) {
        zx::Log::Error(loader.defaultResourceName + " holds no popup");
        zx::Destroy(*copy);
        return nullptr;
    }
    // The copy starts as the last child. With five children already there it has index 5, and an
    // offset of 2 moves it to 3, leaving two siblings drawn after it.
    copy->transform().SetSiblingIndex(copy->transform().GetSiblingIndex() - offset);
    return popup;
}

void Popup::Discard(Popup& popup) {
    zx::Log::Error(popup.name() + " is not the popup kind asked for");
    zx::Destroy(popup.gameObject());
}

void Popup::CloseOn(const zx::Ref<zx::Button>& button) {
    if (button)
        button->onClick.AddListener(*this, [this] { Close(); });
}

// If no popup can be made, onSuccess is dropped without being run, and the null result is the
// caller's only sign of it.
BuyFuelPopup* Popup::CreateNotEnoughFuelPopup(int order, std::function<void()> onSuccess) {
    auto* popup = Kind<BuyFuelPopup>(Place(R::BuyFuelPopupTemplatePrefabLoader(), order));
    if (popup)
        popup->OnSuccessfullClose += std::move(onSuccess);
    return popup;
}

FreeFuelRefillPopup* Popup::CreateWonFreeFuelRefillPopup() {
    return CreatePopup<FreeFuelRefillPopup>(R::WonFreeFuelRefillPopupTemplatePrefabLoader());
}

UnlockPowerupPopup* Popup::CreatePayToUnlockPowerupPopup(std::shared_ptr<Powerup> powerup) {
    auto* popup = Kind<UnlockPowerupPopup>(Place(R::UnlockPowerupPopupTemplatePrefabLoader(), 2));
    if (popup) {
        popup->Initialize(std::move(powerup));
        // Set in code, so it overrides whatever the template says.
        popup->HasCloseButton = true;
    }
    return popup;
}

BuyMorePowerupsPopup* Popup::CreateBuyMorePowerupPopup(std::shared_ptr<Powerup> powerup) {
    auto* popup =
        Kind<BuyMorePowerupsPopup>(Place(R::BuyMorePowerupsPopupTemplatePrefabLoader(), 2));
    if (popup) {
        popup->Initialize(std::move(powerup));
        popup->HasCloseButton = true;
    }
    return popup;
}

// HasCloseButton is left as the template has it, unlike in the two factories above.
ShowJobUnlockedPowerupPopup* Popup::CreateShowJobUnlockedPowerupPopup(
    std::shared_ptr<Powerup> powerup) {
    auto* popup = CreatePopup<ShowJobUnlockedPowerupPopup>(
        R::ShowJobUnlockedPowerupPopupTemplatePrefabLoader());
    if (popup)
        popup->Initialize(std::move(powerup));
    return popup;
}

SurvivalModeUnlockedPopup* Popup::CreateUnlockSurvivalModePopup() {
    return CreatePopup<SurvivalModeUnlockedPopup>(R::UnlockSurvivalModePopupTemplatePrefabLoader());
}

BuySurvivalModePopup* Popup::CreateBuySurvivalModePopup() {
    return CreatePopup<BuySurvivalModePopup>(R::BuySurvivalModePopupTemplatePrefabLoader());
}

RewardTierUnlockedPopup* Popup::CreateRewardTierUnlockedPopup() {
    return CreatePopup<RewardTierUnlockedPopup>(R::RewardTierUnlockedPopupTemplatePrefabLoader());
}

StarsRatingPopup* Popup::CreateStarRatingPopup() {
    auto* popup = CreatePopup<StarsRatingPopup>(R::CreateStarRatingPopupTemplatePrefabLoader());
    // Undoes the two places CreatePopup moved it: with five siblings the index goes from 5 to 3
    // and back to 5.
    if (popup)
        popup->transform().SetSiblingIndex(popup->transform().GetSiblingIndex() + 2);
    return popup;
}

bool Popup::AnyInScene() {
    return FirstActive() != nullptr;
}

// The key counts as taken even if the popup may not be closed or is already shrinking, so one
// press never reaches a second popup or the screen behind.
bool Popup::HandleBackKey() {
    Popup* popup = FirstActive();
    if (!popup)
        return false;
    if (popup->HasCloseButton)
        popup->Close();
    return true;
}

}  // namespace Zandrix

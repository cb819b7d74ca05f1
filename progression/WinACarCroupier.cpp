/*
 * Deals the win-a-car card: OnStart dresses the card backs, DrawCard unlocks the vehicle and wraps
 * it in a card, and AfterCardTurned records the result and swaps the screens.
 */
#include "progression/WinACarCroupier.h"

#include <memory>

#include "engine/ui/UIImage.h"
#include "frame/GameManager.h"
#include "frame/Preferences.h"
#include "progression/CarReward.h"
#include "progression/CarStoreSceneCanvasController.h"
#include "road/PlayableVehicleLibrary.h"

namespace Zandrix {

void WinACarCroupier::OnStart() {
    Preferences::SetHasPlayerJustReceivedReward(true);
    PlayableVehicleLibrary* library = GameManager::Instance().VehicleLibrary.get();
    if (!library)
        return;
    // A tier without an entry leaves the backs with the pictures they had.
    const auto back = VehicleRarityToCardMaterial.find(library->HighestUnlockedTier());
    if (back == VehicleRarityToCardMaterial.end())
        return;
    for (zx::UIImage* image : CardMaterials)
        if (image)
            image->SetSprite(back->second);
}

Card WinACarCroupier::DrawCard(const PlayableVehicleData* vehicle) {
    PlayableVehicleLibrary* library = GameManager::Instance().VehicleLibrary.get();
    // The car is unlocked at the draw, before the card is turned; without a library or a vehicle a
    // card still comes back, but nothing is unlocked.
    if (library && vehicle)
        library->UnlockVehicle(vehicle);
    return Card::Of(std::make_shared<CarReward>(vehicle));
}

void WinACarCroupier::AfterCardTurned(RewardCard& /*card*/) {
    if (PrePickingScreen)
        PrePickingScreen->SetActive(false);
    Preferences::SetIsOnBoardingFinished(true);
    Preferences::SetString(Preferences::Keys::FirstPlay_prize, "false");
    Preferences::Save();
    CarStoreSceneCanvasController::ComingFromCardPickingScene() = true;
    if (PostPickingScreen)
        PostPickingScreen->SetActive(true);
}

}  // namespace Zandrix

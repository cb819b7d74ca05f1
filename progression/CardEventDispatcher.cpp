/*
 * Deals three cars at scene start and passes turned cards to the dealer. A failed deal leaves its
 * reason in dealingError and no cars in the slots, so CarForCard then gives null for each card.
 */
#include "progression/CardEventDispatcher.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "frame/GameManager.h"
#include "progression/ICroupier.h"
#include "road/PlayableVehicleLibrary.h"

namespace Zandrix {

void CardEventDispatcher::OnStart() {
    zx::Time::SetTimeScale(1.0f);
    // Leaves the slots null without setting an error, since this deck needs no cars.
    if (!DealsCars)
        return;
    PlayableVehicleLibrary* library = GameManager::Instance().VehicleLibrary.get();
    if (!library) {
        dealingError = "no car catalogue";
        return;
    }
    for (auto& car : cards) {
        car = library->GetRandomVehicleToUnlock();
        if (!car) {
            dealingError = "no locked car is left to win";
            // Drops the cars already dealt too, so the deal is either complete or empty.
            cards = {};
            return;
        }
    }
    zx::Log::Info(
        zx::Format("The player will get the {0} for the left card, the {1} for the "
                   "center card and the {2} for the right card",
                   cards[0]->Name, cards[1]->Name, cards[2]->Name));
}

const PlayableVehicleData* CardEventDispatcher::CarForCard(const std::string& cardName) const {
    if (cardName == "Left Card")
        return cards[0];
    if (cardName == "Center Card")
        return cards[1];
    if (cardName == "Right Card")
        return cards[2];
    return nullptr;
}

void CardEventDispatcher::TurnCard(RewardCard& card) {
    if (!Croupier)
        return;
    Croupier->AfterCardTurned(card);
    // Asked after the dealer has handled the card, so the answer takes this turn into account.
    HasPickedCard = !Croupier->CanDrawMoreCards();
    if (CardRevealAudioSource)
        CardRevealAudioSource->Play();
}

}  // namespace Zandrix

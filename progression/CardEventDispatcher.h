#pragma once

#include <array>

#include "engine/core/Component.h"
#include "road/PlayableVehicle.h"

namespace zx {
class AudioSource;
}

namespace Zandrix {

class ICroupier;
class RewardCard;

/// The hub of a card draw, parent of its cards: deals a car to each of the three cards when
/// the scene starts and hands each turned card to its dealer.
class CardEventDispatcher : public zx::Component {
public:
    /// The dealer (set in the scene).
    ICroupier* Croupier = nullptr;
    /// A card was picked and no more may be.
    bool HasPickedCard = false;
    zx::AudioSource* CardPickingAudioSource = nullptr;
    zx::AudioSource* CardRevealAudioSource = nullptr;
    /// The cars dealt to the left, centre and right card (null until dealt).
    std::array<const PlayableVehicleData*, 3> cards{};
    /// Whether the cards win cars; a deck whose dealer grants other prizes deals none and so
    /// cannot fail for want of a locked car.
    bool DealsCars = true;
    /// The dealing failed (no locked car left): why.
    std::string dealingError;

    /// A picked card finished turning: the dealer's turn, then whether more picks are allowed.
    void TurnCard(RewardCard& card);
    /// The car dealt to a card by its object name ("Left Card", "Center Card", "Right Card").
    const PlayableVehicleData* CarForCard(const std::string& cardName) const;

    void OnStart() override;
};

}  // namespace Zandrix

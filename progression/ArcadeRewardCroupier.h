#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "progression/ICroupier.h"

namespace zx {
class Button;
class Text;
}  // namespace zx

namespace Zandrix {

/// The dealer of the arcade reward deck: a pile of the cards an arcade run earned, each pick
/// granting minutes of free use of a powerup at once. A visit after a run that reached no
/// objective (a back step from the next run) deals no card.
class ArcadeRewardCroupier : public zx::Component, public ICroupier {
public:
    // Set in the scene.
    /// Template of one card; its built position is the first card's.
    std::string ArcadeCardPrefab;
    /// Offset of each card from the one before, in the dealer's units.
    zx::Vec3 CardSpacing{};
    /// "{0} left" after each pick; hidden until the first.
    zx::Ref<zx::Text> CardsLeftText;
    /// The picked card's free time, shown a moment after its turn begins.
    zx::Ref<zx::Text> CardTimeBonus;
    /// Leaves the deck through Flash.
    zx::Ref<zx::Button> PlayButton;
    /// Inactive; activated, its flash transition opens the next scene.
    zx::Ref<zx::GameObject> Flash;
    /// Shown once every card is picked, or at once for a deck of none.
    zx::Ref<zx::GameObject> PostPickingScreen;
    /// Unused: the deck's size comes from the arcade objectives.
    int NumberOfCardsInDeck = 0;

    /// The laid-out cards, first (bottom of the pile) to last.
    std::vector<RewardCard*> cards;
    /// Picks so far this visit.
    int numberOfCardsDrawn = 0;

    /// Seconds of game time from a pick to its free time showing, and to its clearing.
    static constexpr float kTimeBonusDelay = 1.35f;
    static constexpr float kTimeBonusShown = 0.95f;

    /// The cards this visit deals: none unless the last run reached the first objective.
    static int CardsDealt();

    void AfterCardTurned(RewardCard& card) override;
    /// Grants a random powerup reward; the car is ignored.
    Card DrawCard(const PlayableVehicleData* vehicle) override;
    bool CanDrawMoreCards() override;
    /// Hides the free time and lets the flash open the next scene.
    void Play();

    void OnStart() override;

private:
    zx::Routine ShowTimeBonus(Card card, bool cardsRemain);
    zx::Routine FinishDeck(RewardCard& card);
    zx::Routine PutAway(RewardCard& card);

    int deserved_ = 0;
};

}  // namespace Zandrix

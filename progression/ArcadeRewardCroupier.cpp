/*
 * Lays out the earned cards as a pile, grants a reward at each pick and opens the closing screen
 * after the last one. OnStart fixes the deck's size in deserved_; a pick is then DrawCard followed
 * by AfterCardTurned, with numberOfCardsDrawn shared between them. That order matters, because
 * AfterCardTurned tells the last card from the others by the count DrawCard has already raised.
 * The delayed steps run as routines started on this component.
 */
#include "progression/ArcadeRewardCroupier.h"

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/Preferences.h"
#include "frame/StringFormattingHelper.h"
#include "progression/Arcade.h"
#include "progression/RewardCard.h"

namespace Zandrix {
namespace {

// Reads the same position that Place writes, so a place taken here, offset and handed back stays
// in the object's own units. An anchored position has two axes, hence z = 0.
zx::Vec3 PlaceOf(const zx::GameObject& o) {
    if (const auto* rect = o.GetComponent<zx::RectTransform>())
        return {rect->anchoredPosition.x, rect->anchoredPosition.y, 0.0f};
    return o.transform().localPosition();
}

// Interface elements are placed by their rectangles, other objects by their transforms.
void Place(zx::GameObject& o, zx::Vec3 at) {
    if (auto* rect = o.GetComponent<zx::RectTransform>())
        rect->anchoredPosition = {at.x, at.y};
    else
        o.transform().SetLocalPosition(at);
}

}  // namespace

int ArcadeRewardCroupier::CardsDealt() {
    // The score is the last run's until the next one starts: a visit by a back step from a
    // new run would otherwise deal the first objective's cards for nothing.
    return Arcade::PlayerDeservesReward() ? Arcade::NumberOfCardsThePlayerDeserves() : 0;
}

void ArcadeRewardCroupier::OnStart() {
    Preferences::SetHasPlayerJustReceivedReward(true);
    if (PlayButton)
        PlayButton->onClick.AddListener(*this, [this] { Play(); });
    if (CardsLeftText)
        CardsLeftText->gameObject().SetActive(false);
    deserved_ = CardsDealt();
    for (int i = 0; i < deserved_; ++i) {
        zx::GameObject* copy = gameObject().engine().Instantiate(ArcadeCardPrefab, &transform());
        if (!copy) {
            zx::Log::Error("The arcade deck has no card template \"" + ArcadeCardPrefab + "\"");
            break;
        }
        // Card i sits i spacings from the template's own position: with a spacing of (2, 0, 0) the
        // third card is shifted by 4.
        Place(*copy, PlaceOf(*copy) + CardSpacing * static_cast<float>(i));
        copy->transform().SetLocalRotation(0.0f);
        if (auto* card = copy->GetComponentInChildren<RewardCard>())
            cards.push_back(card);
    }
    // An empty deck gets no turned card, so FinishDeck would not run to open this screen.
    if (deserved_ <= 0 && PostPickingScreen)
        PostPickingScreen->SetActive(true);
}

Card ArcadeRewardCroupier::DrawCard(const PlayableVehicleData* /*vehicle*/) {
    if (CardsLeftText) {
        CardsLeftText->gameObject().SetActive(true);
        // The count is raised only below, hence the extra 1: the first of three picks shows "2
        // left", the last "0 left".
        CardsLeftText->text = zx::Format("{0} left", deserved_ - numberOfCardsDrawn - 1);
    }
    ++numberOfCardsDrawn;
    std::shared_ptr<IReward> reward = Arcade::GetRandomReward();
    reward->GiveOut();
    Card card = Card::Of(std::move(reward));
    // Compares the raised count, so the last card passes false and its time stays on screen.
    StartRoutine(ShowTimeBonus(card, numberOfCardsDrawn < deserved_));
    return card;
}

bool ArcadeRewardCroupier::CanDrawMoreCards() {
    zx::Log::Error(
        zx::Format("Drawn {0} cards, Player deserves {1}", numberOfCardsDrawn, deserved_));
    return numberOfCardsDrawn < deserved_;
}

void ArcadeRewardCroupier::AfterCardTurned(RewardCard& card) {
    zx::Log::Error("card is " + card.name());
    // The card's parent is moved, not the card itself; a card without a parent stays where it is.
    if (zx::Transform* copy = card.transform().parent())
        Place(copy->gameObject(), {0.0f, -0.5f, 0.0f});
    if (numberOfCardsDrawn >= deserved_)
        StartRoutine(FinishDeck(card));
    else
        StartRoutine(PutAway(card));
}

void ArcadeRewardCroupier::Play() {
    if (CardTimeBonus)
        CardTimeBonus->gameObject().SetActive(false);
    if (Flash)
        Flash->SetActive(true);
}

// Takes the card by value, since the routine goes on after DrawCard has returned. While cards
// remain, the text is cleared 1.35 + 0.95 = 2.3 seconds after the pick; the last card's time stays
// until Play hides it.
zx::Routine ArcadeRewardCroupier::ShowTimeBonus(Card card, bool cardsRemain) {
    co_await zx::WaitSeconds{kTimeBonusDelay};
    if (!CardTimeBonus)
        co_return;
    CardTimeBonus->text = StringFormattingHelper::GetTimerString(card.Duration, true, false);
    if (!cardsRemain)
        co_return;
    co_await zx::WaitSeconds{kTimeBonusShown};
    CardTimeBonus->text.clear();
}

// Holds the card by reference across the wait, so the card must outlive it.
zx::Routine ArcadeRewardCroupier::FinishDeck(RewardCard& card) {
    co_await zx::WaitSeconds{0.5f};
    card.HideGlow();
    if (PostPickingScreen)
        PostPickingScreen->SetActive(true);
}

zx::Routine ArcadeRewardCroupier::PutAway(RewardCard& card) {
    co_await zx::WaitSeconds{1.0f};
    card.AnimateOut();
}

}  // namespace Zandrix

/*
 * Takes a card from the tap to its hand-over. OnTap claims the pick on the dispatcher, starts the
 * flip and draws the prize in the same call, and the flip's last step passes the card to the
 * dispatcher's TurnCard. The dispatcher's HasPickedCard is shared state that blocks further picks,
 * while picked_ blocks this card for good. Flip and slide share clip_, so starting one stops the
 * other.
 */
#include "progression/RewardCard.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "progression/CardEventDispatcher.h"
#include "progression/CardGlow.h"
#include "progression/ICroupier.h"

namespace Zandrix {

void RewardCard::OnStart() {
    // A dispatcher assigned beforehand is kept; the parents are searched only when there is none.
    if (!cardEventDispatcher)
        cardEventDispatcher = GetComponentInParent<CardEventDispatcher>();
}

void RewardCard::OnTap() {
    CardEventDispatcher* dispatcher = cardEventDispatcher;
    // A turned card waiting to leave a deck is no new pick.
    if (!dispatcher || dispatcher->HasPickedCard || picked_)
        return;
    picked_ = true;
    if (dispatcher->CardPickingAudioSource)
        dispatcher->CardPickingAudioSource->Play();
    dispatcher->HasPickedCard = true;
    // The flip waits at least one frame before it shows the face, so the picture set further down
    // is in place by then.
    AnimateIn();
    if (auto* glow = GetComponent<CardGlow>())
        glow->ShowGlow();
    zx::Log::Error("nro. " + name());

    // Nothing is drawn after a dealing error, but the flip already started runs on and still ends
    // in TurnCard.
    if (!dispatcher->dealingError.empty()) {
        zx::Log::Warning("Can't determine what car to unlock. " + dispatcher->dealingError);
        return;
    }
    if (!dispatcher->Croupier)
        return;
    const Card card = dispatcher->Croupier->DrawCard(dispatcher->CarForCard(name()));
    auto* face = rewardQuadGameObject ? rewardQuadGameObject->GetComponent<zx::UIImage>() : nullptr;
    if (!face)
        return;
    face->SetSprite(card.Texture);
    // A zero width would make the division below fail.
    if (const zx::Sprite* picture = face->sprite(); picture && picture->size().x > 0.0f) {
        // The picture keeps its aspect on a card that is not square.
        const float q = rewardQuadGameObject->transform().localScale().z;
        const zx::Vec3 cardScale = transform().localScale();
        // The card's own scale stretches the face, so it is divided out. A 200 by 100 picture with
        // q 0.8 on a card scaled 2 by 1 gets 0.5 * 0.8 * 2 / 1 = 0.8, which shows as 1.6 by 0.8,
        // again 2 to 1. The face's z serves as q because it is written back unchanged.
        const float height = picture->size().y / picture->size().x * q * cardScale.x / cardScale.y;
        rewardQuadGameObject->transform().SetLocalScale({q, height, q});
    }
}

void RewardCard::AnimateIn() {
    // Two routines running at once would both write the card's transform.
    clip_.Stop();
    clip_ = StartRoutine(Flip());
}

void RewardCard::AnimateOut() {
    clip_.Stop();
    clip_ = StartRoutine(SlideOut());
}

void RewardCard::HideGlow() {
    if (auto* glow = GetComponent<CardGlow>())
        glow->HideGlow();
}

void RewardCard::OnAnimationFinished() {
    if (cardEventDispatcher)
        cardEventDispatcher->TurnCard(*this);
}

zx::Routine RewardCard::Flip() {
    // Across to its edge, the face comes up, and back to full width.
    const zx::Vec3 scale = transform().localScale();
    if (rewardQuadGameObject)
        rewardQuadGameObject->SetActive(false);
    for (float t = 0.0f; t < kTurnSeconds; t += zx::Time::deltaTime()) {
        // Runs from 0 towards 2 while the width follows |1 - half|: at 0.125 s the card is half
        // wide, at 0.25 s it has no width and the face comes on, at 0.375 s it is half wide again.
        const float half = 2.0f * t / kTurnSeconds;
        transform().SetLocalScale({scale.x * std::abs(1.0f - half), scale.y, scale.z});
        if (half >= 1.0f && rewardQuadGameObject)
            rewardQuadGameObject->SetActive(true);
        co_await zx::NextFrame{};
    }
    // The loop ends before a step at exactly kTurnSeconds, so the full width is restored here. The
    // face is switched on again too, in case one long frame skipped the second half.
    transform().SetLocalScale(scale);
    if (rewardQuadGameObject)
        rewardQuadGameObject->SetActive(true);
    OnAnimationFinished();
}

zx::Routine RewardCard::SlideOut() {
    // An interface card is placed by its rectangle.
    auto* rect = GetComponent<zx::RectTransform>();
    const zx::Vec3 from = transform().localPosition();
    const zx::Vec2 anchored = rect ? rect->anchoredPosition : zx::Vec2{};
    for (float t = 0.0f; t < kTurnSeconds; t += zx::Time::deltaTime()) {
        // Moves left in proportion to time: -1500 at 0.25 s, nearing -3000 at the end.
        const float dx = -3000.0f * t / kTurnSeconds;
        if (rect)
            rect->anchoredPosition = {anchored.x + dx, anchored.y};
        else
            transform().SetLocalPosition({from.x + dx, from.y, from.z});
        co_await zx::NextFrame{};
    }
    gameObject().SetActive(false);
}

}  // namespace Zandrix

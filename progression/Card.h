#pragma once

#include <memory>
#include <string>

#include "progression/IReward.h"

namespace Zandrix {

/// A drawn card: its prize, with the picture and duration copied when the card is made.
struct Card {
    std::shared_ptr<IReward> Reward;
    std::string Texture;
    TimeSpan Duration{};

    static Card Of(std::shared_ptr<IReward> reward) {
        Card card;
        card.Texture = reward ? reward->GetTexture() : std::string();
        card.Duration = reward ? reward->Duration() : TimeSpan{};
        card.Reward = std::move(reward);
        return card;
    }
};

}  // namespace Zandrix

#pragma once

#include "frame/GameManager.h"

#include <string>

namespace Zandrix {

/// A prize of a card draw.
class IReward {
public:
    virtual ~IReward() = default;
    /// Name of the picture the card's face shows.
    virtual std::string GetTexture() const = 0;
    /// Grants the prize.
    virtual void GiveOut() = 0;
    /// How long the prize lasts (zero for a lasting one).
    virtual TimeSpan Duration() const = 0;
};

}  // namespace Zandrix

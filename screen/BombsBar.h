#pragma once

#include "engine/core/Component.h"
#include "screen/IBombsCounter.h"

namespace Zandrix {

/// The bomb bar of the driving screen: reads the player's car's bombs and capacity, and counts
/// the bombs it shows.
class BombsBar : public zx::Component, public IBombsCounter {
public:
    /// Bombs shown.
    int shown = 0;

    bool HasBombs() const override;
    bool HasReachedCap() const override;
    void AddBomb() override { ++shown; }
    void RemoveBomb() override {
        if (shown > 0)
            --shown;
    }
};

}  // namespace Zandrix

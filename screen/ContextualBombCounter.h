#pragma once

#include "engine/core/Component.h"
#include "screen/IBombsCounter.h"

namespace Zandrix {

/// The bomb counter beside the player's car: the bombs it shows.
class ContextualBombCounter : public zx::Component, public IBombsCounter {
public:
    /// Bombs shown.
    int shown = 0;

    /// Shows the counter with the player's car's bombs.
    void Show();
    void SetActive(bool active) { gameObject().SetActive(active); }
    bool HasBombs() const override { return shown > 0; }
    bool HasReachedCap() const override { return false; }
    void AddBomb() override { ++shown; }
    void RemoveBomb() override {
        if (shown > 0)
            --shown;
    }
};

}  // namespace Zandrix

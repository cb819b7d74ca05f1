#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Zandrix {

class DamageText;

/// A pool of floating labels that shows the damage the player's car takes as "-N%", except
/// from the tutorial's video until its damage stage.
class DamageTextDispatcher : public zx::Component {
public:
    /// Its child labels, inactive ones included.
    std::vector<zx::Ref<DamageText>> damageGameObject;
    /// Damage texts are shown.
    bool showDamage = true;

    /// Shows amount as "-amount%" on the first free label, 100 pixels above the screen
    /// position; nothing when every label is busy or no car is chosen.
    void ShowDamage(zx::Vec3 position, int amount);

    /// Collects the labels and listens to the damage and tutorial events.
    void OnCreate() override;
};

}  // namespace Zandrix

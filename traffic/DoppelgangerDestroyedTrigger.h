#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Zandrix {

/// Made by a set piece at its own place: for one second of game time it removes every other
/// object of the same name (ignoring "(Clone)") that meets its trigger, so that a set piece
/// placed twice on one spot is left once.
class DoppelgangerDestroyedTrigger : public zx::Component {
public:
    /// The set piece whose duplicates it removes.
    zx::Ref<zx::GameObject> Original;

    void OnEnabled() override;
    void OnTriggerEnter(zx::BoxShape& other) override { Check(other); }
    void OnTriggerStay(zx::BoxShape& other) override { Check(other); }

private:
    void Check(zx::BoxShape& other);
};

}  // namespace Zandrix

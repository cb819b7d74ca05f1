#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace zx {

/// Fades and locks a whole subtree of the interface. Nested groups multiply their alpha and
/// combine their switches, unless a group ignores its parents.
class CanvasGroup : public Component {
public:
    /// Opacity multiplied into every element below, 0..1.
    float alpha = 1.0f;
    /// Whether buttons below respond.
    bool interactable = true;
    /// Whether elements below catch pointer events (false lets them through).
    bool blocksRaycasts = true;
    /// Start afresh instead of combining with the groups above.
    bool ignoreParentGroups = false;

    std::unique_ptr<Component> Clone() const override {
        auto c = std::make_unique<CanvasGroup>();
        c->alpha = alpha;
        c->interactable = interactable;
        c->blocksRaycasts = blocksRaycasts;
        c->ignoreParentGroups = ignoreParentGroups;
        return c;
    }
};

}  // namespace zx

#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Zandrix {

/// Keeps its object on a target's world position without turning with it.
class VehicleFollower : public zx::Component {
public:
    /// The object followed; nothing moves without one.
    zx::Ref<zx::GameObject> TargetTransform;

    void OnFrame() override {
        if (const zx::GameObject* target = TargetTransform.Get())
            transform().SetPosition(target->transform().position());
    }
    std::unique_ptr<zx::Component> Clone() const override {
        auto copy = std::make_unique<VehicleFollower>();
        copy->TargetTransform = TargetTransform;
        return copy;
    }
};

}  // namespace Zandrix

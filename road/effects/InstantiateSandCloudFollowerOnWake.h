#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "frame/StaticInstance.h"

namespace Zandrix {

class VehicleFollower;

/// Makes, while enabled, a copy of a follower template that keeps to this object without
/// turning with it (the sand cloud of a car scraping a wall). Only one lives at a time: a later
/// one, while the first is alive, removes itself.
class InstantiateSandCloudFollowerOnWake : public zx::Component {
public:
    /// The first one made (while it lives).
    static InstantiateSandCloudFollowerOnWake* Instance() {
        return StaticInstance<InstantiateSandCloudFollowerOnWake>().Get();
    }

    /// The follower whose object is copied (a template, not shown itself).
    zx::Ref<Zandrix::VehicleFollower> VehicleFollower;
    /// The copy made at the last enabling.
    zx::Ref<zx::GameObject> instantiatedObject;

    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;
};

/// Marks the pivot of a sand cloud; no behaviour.
class SandCloudPivot : public zx::Component {};

}  // namespace Zandrix

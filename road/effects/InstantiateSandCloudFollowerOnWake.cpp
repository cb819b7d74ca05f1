/*
 * Ties a cloned follower object to this component's enabled time: enabling clones and aims it,
 * disabling destroys it. A shared static reference admits one living component.
 */
#include "road/effects/InstantiateSandCloudFollowerOnWake.h"

#include "engine/core/Engine.h"
#include "road/effects/VehicleFollower.h"

namespace Zandrix {

void InstantiateSandCloudFollowerOnWake::OnCreate() {
    auto& instance = StaticInstance<InstantiateSandCloudFollowerOnWake>();
    if (instance && instance.Get() != this) {
        zx::Destroy(*this);
        return;
    }
    instance = this;
}

void InstantiateSandCloudFollowerOnWake::OnEnabled() {
    const Zandrix::VehicleFollower* model = VehicleFollower.Get();
    if (!model)
        return;
    zx::GameObject& copy = gameObject().engine().Clone(model->gameObject());
    // The copy is switched on explicitly, so the template itself can stay inactive.
    copy.SetActive(true);
    instantiatedObject = &copy;
    // The follower moves only once it has a target, so the copy is pointed at this object.
    if (auto* follower = copy.GetComponentInChildren<Zandrix::VehicleFollower>(true))
        follower->TargetTransform = &gameObject();
}

void InstantiateSandCloudFollowerOnWake::OnDisabled() {
    if (zx::GameObject* copy = instantiatedObject.Get())
        zx::Destroy(*copy);
    instantiatedObject = nullptr;
}

}  // namespace Zandrix

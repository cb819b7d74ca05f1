/*
 * Entry and stay messages go through one filter, Clear, until a timer started on enabling removes
 * this component and leaves its object in place.
 */
#include "traffic/DestroyProps.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/RigidBody.h"
#include "frame/Extensions.h"
#include "traffic/Prop.h"

namespace Zandrix {

void DestroyProps::OnEnabled() {
    Extensions::WaitAndDo(*this, kClearingTime, [this] { zx::Destroy(*this); });
}

void DestroyProps::OnTriggerEnter(zx::BoxShape& other) {
    Clear(other);
}

void DestroyProps::OnTriggerStay(zx::BoxShape& other) {
    Clear(other);
}

void DestroyProps::Clear(zx::BoxShape& other) {
    zx::GameObject& object = other.gameObject();
    // The IsAlive test keeps a prop that was already destroyed, say through a message for another
    // of its colliders, from being destroyed twice.
    if (!other.attachedRigidBody() || !object.GetComponent<Prop>() || !object.IsAlive())
        return;
    const bool spared =
        std::any_of(Exceptions.begin(), Exceptions.end(),
                    [&](const zx::Ref<zx::GameObject>& e) { return e.Get() == &object; });
    if (!spared)
        zx::Destroy(object);
}

}  // namespace Zandrix

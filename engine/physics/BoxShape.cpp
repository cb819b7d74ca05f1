/*
 * Holds a box's local settings and works out its world box and depth from the transform at each
 * call. Enabling adds it to PhysicsWorld, and disabling or destruction removes it; proxy_ records
 * that membership.
 */
#include "engine/physics/BoxShape.h"

#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace zx {

void BoxShape::SetCentre(Vec2 centre) {
    centre_ = centre;
}

void BoxShape::SetSize(Vec2 size) {
    size_ = size;
}

// A registered shape must tell the world about a real change; outside the world, storing the flag
// is enough.
void BoxShape::SetTrigger(bool trigger) {
    if (trigger_ == trigger)
        return;
    trigger_ = trigger;
    if (proxy_.world)
        proxy_.world->Retrigger(*this);
}

void BoxShape::SetDepthRange(float minZ, float maxZ) {
    if (minZ > maxZ)
        std::swap(minZ, maxZ);
    localDepth_ = {minZ, maxZ};
}

DepthRange BoxShape::worldDepth() const {
    const float z = transform().position().z;
    // The absolute value keeps min below max on a mirrored object: z 3, scale -2 and range -0.5 to
    // 0.5 give 2 to 4.
    const float s = std::fabs(transform().lossyScale().z);
    return {z + localDepth_.min * s, z + localDepth_.max * s};
}

// Uses the body recorded in the proxy once registration is no longer pending; before that, walks
// up from its own object to the first active, enabled body.
RigidBody* BoxShape::attachedRigidBody() const {
    if (proxy_.world && !proxy_.pending)
        return proxy_.body;
    for (const Transform* t = &transform(); t; t = t->parent())
        for (RigidBody* rb : t->gameObject().GetComponents<RigidBody>())
            if (rb->isActiveAndEnabled())
                return rb;
    return nullptr;
}

OrientedBox BoxShape::worldBox() const {
    const Transform& t = transform();
    const Vec3 scale = t.lossyScale();
    OrientedBox box;
    box.centre = t.TransformPoint(Vec3(centre_)).xy();
    box.axisX = math::Rotate({1.0f, 0.0f}, t.rotation());
    box.half = {std::fabs(size_.x * scale.x) * 0.5f, std::fabs(size_.y * scale.y) * 0.5f};
    return box;
}

BoxShape::~BoxShape() {
    // Released without callbacks (engine shutdown): leave the world quietly.
    if (proxy_.world)
        proxy_.world->Remove(*this, false);
}

void BoxShape::OnEnabled() {
    gameObject().engine().GetSystem<PhysicsWorld>().Add(*this);
}

void BoxShape::OnDisabled() {
    if (proxy_.world)
        proxy_.world->Remove(*this);
}

// proxy_ is not copied, so the copy starts outside the world and joins through its own OnEnabled.
std::unique_ptr<Component> BoxShape::Clone() const {
    auto copy = std::make_unique<BoxShape>();
    copy->centre_ = centre_;
    copy->size_ = size_;
    copy->trigger_ = trigger_;
    copy->localDepth_ = localDepth_;
    return copy;
}

}  // namespace zx

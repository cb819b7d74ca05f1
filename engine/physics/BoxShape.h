#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/physics/OrientedBox.h"
#include "engine/physics/PhysicsProxy.h"

namespace zx {

class RigidBody;

/// A box collider in the plane. It belongs to the nearest enabled RigidBody on its object or
/// an ancestor; without one it moves with its transform. A trigger reports overlaps instead
/// of pushing. Its tag is its object's tag.
class BoxShape final : public Component {
public:
    /// Middle of the box in the object's own units.
    Vec2 centre() const { return centre_; }
    void SetCentre(Vec2 centre);
    /// Width and height in the object's own units (scaled by the object's scale).
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);
    /// Whether the box only reports overlaps (true) or also collides (false).
    bool isTrigger() const { return trigger_; }
    void SetTrigger(bool trigger);
    /// Depth range relative to the object's z, in the object's own units; shapes whose
    /// world ranges do not overlap never touch. Default -0.5 to 0.5.
    DepthRange localDepth() const { return localDepth_; }
    void SetDepthRange(float minZ, float maxZ);
    /// The depth range in world z from the current transform.
    DepthRange worldDepth() const;

    /// The object's tag.
    const std::string& tag() const { return gameObject().tag; }
    bool CompareTag(std::string_view t) const { return gameObject().tag == t; }

    /// The body this shape belongs to, or null.
    RigidBody* attachedRigidBody() const;

    /// The box in the world from the current transform.
    OrientedBox worldBox() const;
    /// The point of the box nearest to a world point (the point itself when inside).
    Vec2 ClosestPoint(Vec2 world) const { return worldBox().ClosestPoint(world); }
    /// Whether the box holds a world point.
    bool OverlapPoint(Vec2 world) const { return worldBox().Contains(world); }

    ~BoxShape() override;

    void OnEnabled() override;
    void OnDisabled() override;
    std::unique_ptr<Component> Clone() const override;

private:
    friend class PhysicsWorld;
    friend class RigidBody;
    friend class TriggerPass;
    friend class ContactPass;
    friend class PhysicsEvents;
    friend class PhysicsFilter;

    Vec2 centre_;
    Vec2 size_{1.0f, 1.0f};
    bool trigger_ = false;
    DepthRange localDepth_;
    ShapeProxy proxy_;
};

}  // namespace zx

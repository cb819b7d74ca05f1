#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace zx {

class GameObject;

/// Placement of a game object: position, rotation about z (degrees, counter-clockwise) and
/// scale, local to the parent and in the world; the parent and the ordered children.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    /// The object this transform places.
    GameObject& gameObject() const { return owner_; }

    /// Position relative to the parent, in world units.
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    /// Rotation about z relative to the parent, in degrees.
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees);
    /// Scale relative to the parent.
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);

    /// Position in the world.
    Vec3 position() const;
    void SetPosition(Vec3 p);
    /// Rotation about z in the world, in degrees.
    float rotation() const;
    void SetRotation(float degrees);
    /// Scale in the world (product of the scales up the chain).
    Vec3 lossyScale() const;
    /// Moves the position by delta in world units.
    void Translate(Vec3 delta) { SetPosition(position() + delta); }

    /// The world's unit vectors of this transform's local y and x axes.
    Vec2 up() const;
    Vec2 right() const;

    /// A local point in world space, and back.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    /// A local direction (rotation only) in world space.
    Vec2 TransformDirection(Vec2 local) const;

    /// The parent, or null for a scene root.
    Transform* parent() const { return parent_; }
    /// Re-parents; with worldPositionStays the world placement is kept, else the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    /// The topmost ancestor (this for a root).
    Transform& root();
    /// Whether this is t or lies under it.
    bool IsChildOf(const Transform& t) const;

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform& GetChild(int index) const { return *children_.at(index); }
    const std::vector<Transform*>& children() const { return children_; }
    /// Position among the parent's children (or the scene's roots).
    int GetSiblingIndex() const;
    /// Moves among the siblings; the index is clamped to the valid range.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// The first direct child with the name, or null.
    Transform* Find(std::string_view name) const;

    /// Set whenever the world placement changes; cleared only by its users.
    bool hasChanged = false;

private:
    friend class GameObject;
    friend class Engine;
    void MarkDirty();
    void Refresh() const;

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    float localRotation_ = 0.0f;
    Vec3 localScale_{1.0f, 1.0f, 1.0f};

    mutable bool dirty_ = true;
    mutable Vec3 worldPosition_{};
    mutable float worldRotation_ = 0.0f;
    mutable Vec3 worldScale_{1.0f, 1.0f, 1.0f};
};

}  // namespace zx

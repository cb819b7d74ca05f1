/*
 * Stores placement relative to the parent and derives the world placement on demand. Local setters
 * mark the subtree dirty; the world getters call Refresh, which brings the ancestors up to date
 * first and then caches the result. World setters convert to local values through the parent.
 * Sibling order lives in the parent's children or, for a root, in the scene's roots, so
 * re-parenting and reordering edit either list.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace zx {
namespace {
float SafeDiv(float a, float b) {
    return b != 0.0f ? a / b : 0.0f;
}
}  // namespace

void Transform::MarkDirty() {
    // Refresh cleans the ancestors first, so no cache below a dirty transform is clean and the
    // walk may stop. hasChanged is tested as well because its users can clear it while the cache
    // is still dirty.
    if (dirty_ && hasChanged)
        return;
    dirty_ = true;
    hasChanged = true;
    for (Transform* c : children_)
        c->MarkDirty();
}

void Transform::Refresh() const {
    if (!dirty_)
        return;
    if (parent_) {
        parent_->Refresh();
        const Vec3 ps = parent_->worldScale_;
        worldRotation_ = parent_->worldRotation_ + localRotation_;
        worldScale_ = Vec3::Scale(ps, localScale_);
        // Scale first, then rotation, then offset: local (1, 0) under a parent at (10, 0), turned
        // 90 degrees with scale 2, becomes (2, 0), then (0, 2), then (10, 2).
        Vec2 r = math::Rotate({localPosition_.x * ps.x, localPosition_.y * ps.y},
                              parent_->worldRotation_);
        const Vec3 pp = parent_->worldPosition_;
        worldPosition_ = {pp.x + r.x, pp.y + r.y, pp.z + localPosition_.z * ps.z};
    } else {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    dirty_ = false;
}

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    MarkDirty();
}
void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkDirty();
}

Vec3 Transform::position() const {
    Refresh();
    return worldPosition_;
}
float Transform::rotation() const {
    Refresh();
    return worldRotation_;
}
Vec3 Transform::lossyScale() const {
    Refresh();
    return worldScale_;
}

void Transform::SetPosition(Vec3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    MarkDirty();
}

void Transform::SetRotation(float degrees) {
    localRotation_ = parent_ ? degrees - parent_->rotation() : degrees;
    MarkDirty();
}

Vec2 Transform::up() const {
    return math::Rotate({0.0f, 1.0f}, rotation());
}
Vec2 Transform::right() const {
    return math::Rotate({1.0f, 0.0f}, rotation());
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Refresh();
    Vec3 s = Vec3::Scale(local, worldScale_);
    Vec2 r = math::Rotate(s.xy(), worldRotation_);
    return {worldPosition_.x + r.x, worldPosition_.y + r.y, worldPosition_.z + s.z};
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Refresh();
    // Undoes TransformPoint in reverse order. An axis with zero world scale cannot be undone and
    // yields 0.
    Vec3 d = world - worldPosition_;
    Vec2 r = math::Rotate(d.xy(), -worldRotation_);
    return {SafeDiv(r.x, worldScale_.x), SafeDiv(r.y, worldScale_.y), SafeDiv(d.z, worldScale_.z)};
}

Vec2 Transform::TransformDirection(Vec2 local) const {
    return math::Rotate(local, rotation());
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_)
        return;
    // IsChildOf also matches the transform itself. A cycle would make root() loop forever.
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Error("Cannot make an object a child of itself or of its own descendant");
        return;
    }
    // Read before relinking, because afterwards these getters would go through the new parent.
    const Vec3 wp = position();
    const float wr = rotation();
    const Vec3 ws = lossyScale();
    // A detached child becomes a root of the scene it was in, so that scene is noted before the
    // old link goes.
    Scene* scene = owner_.scene();

    if (parent_) {
        std::erase(parent_->children_, this);
    } else if (owner_.scene_) {
        std::erase(owner_.scene_->roots_, &owner_);
        owner_.scene_ = nullptr;
    }
    parent_ = newParent;
    if (parent_) {
        parent_->children_.push_back(this);
    } else if (scene) {
        scene->roots_.push_back(&owner_);
        owner_.scene_ = scene;
    }
    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->InverseTransformPoint(wp) : wp;
        localRotation_ = parent_ ? wr - parent_->rotation() : wr;
        // World scale 3 under a parent scale of 2 gives local 1.5; under a zero parent scale the
        // local scale becomes 0.
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::One();
        localScale_ = {SafeDiv(ws.x, ps.x), SafeDiv(ws.y, ps.y), SafeDiv(ws.z, ps.z)};
    }
    dirty_ = false;  // force the subtree walk
    hasChanged = false;
    MarkDirty();
    // A root has no parent that could keep it inactive, hence true.
    owner_.RefreshActive(parent_ ? parent_->owner_.activeInHierarchy() : true);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& t) const {
    for (const Transform* p = this; p; p = p->parent_)
        if (p == &t)
            return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto& list = parent_->children_;
        return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
    }
    if (owner_.scene_) {
        auto& list = owner_.scene_->roots_;
        return static_cast<int>(std::find(list.begin(), list.end(), &owner_) - list.begin());
    }
    return 0;
}

namespace {
template <class T>
void MoveWithin(std::vector<T*>& list, T* item, int index) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end())
        return;
    list.erase(it);
    // Clamped after the removal, so the index is the final position: moving A to 1 in A, B, C
    // leaves B, C and gives B, A, C.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, item);
}
}  // namespace

void Transform::SetSiblingIndex(int index) {
    if (parent_)
        MoveWithin(parent_->children_, this, index);
    else if (owner_.scene_)
        MoveWithin(owner_.scene_->roots_, &owner_, index);
}

void Transform::SetAsLastSibling() {
    // A deliberately oversized index, which the clamp in MoveWithin turns into the end of the
    // list.
    SetSiblingIndex(1 << 30);
}

Transform* Transform::Find(std::string_view name) const {
    for (Transform* c : children_)
        if (c->owner_.name == name)
            return c;
    return nullptr;
}

}  // namespace zx

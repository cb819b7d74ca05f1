#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Zandrix {

/// A despawn collider just outside the screen. As a trigger it destroys the object of every
/// collider that enters it; as a solid collider it destroys what it touches when the other
/// object's tag is one of targetTags. Nothing that scrolls off the screen is recycled.
class EnemyDestroyerCollider : public zx::Component {
public:
    /// Tags that a solid contact destroys; fixed when the component is created.
    std::vector<std::string> targetTags;

    /// Traffic and police cars destroyed since the process started, for any reason; never
    /// reset. This class does not change it: every destroyed traffic car adds one.
    static int& CarsDestroyed();

    void OnCreate() override;
    void OnCollisionEnter(const zx::Collision& collision) override;
    void OnTriggerEnter(zx::BoxShape& other) override;
};

/// An overlap pusher: while a rigid body that belongs to a train crossing stays in its trigger,
/// its own object climbs 1 world unit per physics step, out of the crossing.
class CollisionChecker : public zx::Component {
public:
    void OnTriggerStay(zx::BoxShape& other) override;
};

}  // namespace Zandrix

#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/ContactPass.h"
#include "engine/physics/PhysicsEvents.h"
#include "engine/physics/PhysicsProxy.h"
#include "engine/physics/TriggerPass.h"

class b2Body;
class b2World;

namespace zx {

class BoxShape;
class PhysicsFilter;
class RigidBody;

/// The plane's rigid-body world over Box2D: no gravity, no sleeping. Each physics step, after
/// the components' OnFixedStep, it takes the moves that code made to transforms (shapes
/// without a body and kinematic bodies glide there; dynamic bodies jump there), steps
/// Box2D by the physics step, writes the dynamic bodies back to their transforms, runs its
/// trigger pass and then delivers the collision and trigger callbacks.
/// Shapes without a body ride one kinematic Box2D body per parent object (a road chunk and
/// everything on it move as one); a shape that moves within its parent gets its own.
class PhysicsWorld final : public EngineSystem {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void FixedStep() override;
    /// One step of dt game seconds, as FixedStep runs it.
    void Step(float dt);

    /// Shapes (triggers too) whose current placement holds the world point, in the order
    /// they joined the world; depth is not looked at.
    std::vector<BoxShape*> OverlapPoint(Vec2 world) const;

    /// Solver iterations per step.
    int velocityIterations = 8;
    int positionIterations = 3;

    /// Registered bodies and shapes, touching body pairs and overlapping trigger pairs.
    size_t bodyCount() const { return bodies_.size(); }
    size_t shapeCount() const { return shapes_.size(); }
    /// Box2D bodies that carry the shapes without a rigid body.
    size_t carrierCount() const { return carriers_.size(); }
    size_t collisionPairCount() const { return contacts_.pairCount(); }
    size_t triggerPairCount() const { return triggers_.pairCount(); }

private:
    friend class RigidBody;
    friend class BoxShape;

    void Add(RigidBody& body);
    /// Takes a body out; its pairs end, with exits delivered when notify is set.
    void Remove(RigidBody& body, bool notify = true);
    void Add(BoxShape& shape);
    void Remove(BoxShape& shape, bool notify = true);
    void Retrigger(BoxShape& shape);
    b2Body& ground() { return *ground_; }

    void Flush();
    static const Transform& FrameOf(const BoxShape& shape);
    ShapeCarrier& CarrierFor(const Transform& frame);
    void Release(ShapeCarrier& carrier);
    void Place(BoxShape& shape);
    void Unplace(BoxShape& shape);
    RigidBody* FindOwner(const BoxShape& shape) const;
    void SyncBodies(float dt);
    void SyncShapes(float dt);
    void WriteBack();
    void UpdateWorldBoxes();
    void Deliver();
    void SetBodied(BoxShape& shape, bool bodied);

    Engine& engine_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<PhysicsFilter> filter_;
    b2Body* ground_ = nullptr;
    std::vector<RigidBody*> bodies_;
    std::vector<BoxShape*> shapes_;
    std::vector<BoxShape*> bodiedShapes_;
    std::vector<BoxShape*> pending_;
    std::vector<std::unique_ptr<ShapeCarrier>> carriers_;
    std::unordered_map<const Transform*, ShapeCarrier*> carrierIndex_;
    uint32_t nextId_ = 1;
    ContactPass contacts_;
    TriggerPass triggers_;
    std::vector<CollisionEvent> collisionEvents_;
    std::vector<TriggerEvent> triggerEvents_;
};

}  // namespace zx

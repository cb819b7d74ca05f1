#pragma once

#include <string>
#include <vector>

#include "engine/physics/BoxShape.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "support/EngineTest.h"

namespace zxtest {

/// Counts and logs every contact callback its object hears.
struct Contacts : zx::Component {
    int enters = 0, stays = 0, exits = 0;
    int triggerEnters = 0, triggerStays = 0, triggerExits = 0;
    zx::Collision firstEnter;  // copy of the first collision enter
    zx::Collision lastExit;
    std::vector<std::string> log;
    bool destroyOtherOnEnter = false;

    void OnCollisionEnter(const zx::Collision& c) override {
        if (enters++ == 0)
            firstEnter = c;
        log.push_back("CollisionEnter " + c.otherObject->name);
        if (destroyOtherOnEnter)
            gameObject().engine().Destroy(*c.otherObject);
    }
    void OnCollisionStay(const zx::Collision&) override { ++stays; }
    void OnCollisionExit(const zx::Collision& c) override {
        ++exits;
        lastExit = c;
        log.push_back("CollisionExit " + c.otherObject->name);
    }
    void OnTriggerEnter(zx::BoxShape& other) override {
        ++triggerEnters;
        log.push_back("TriggerEnter " + other.gameObject().name);
    }
    void OnTriggerStay(zx::BoxShape&) override { ++triggerStays; }
    void OnTriggerExit(zx::BoxShape& other) override {
        ++triggerExits;
        log.push_back("TriggerExit " + other.gameObject().name);
    }
};

/// Moves its object by a fixed step every physics step, as the road moves what it carries.
struct Mover : zx::Component {
    zx::Vec2 perStep;
    explicit Mover(zx::Vec2 step) : perStep(step) {}
    void OnFixedStep() override { transform().Translate(zx::Vec3(perStep)); }
};

/// An engine per test, stepped exactly once per frame.
class PhysicsTest : public EngineTest {
protected:
    static constexpr float kStep = 0.02f;

    /// An object at a place with a box shape; optionally a child of parent.
    zx::GameObject& Shape(const std::string& name, zx::Vec2 position, zx::Vec2 size,
                          bool trigger = false, zx::GameObject* parent = nullptr) {
        zx::GameObject& o = engine->CreateObject(name);
        if (parent)
            o.transform().SetParent(&parent->transform(), false);
        o.transform().SetLocalPosition(zx::Vec3(position));
        auto& s = o.AddComponent<zx::BoxShape>();
        s.SetSize(size);
        s.SetTrigger(trigger);
        return o;
    }
    /// As Shape, with a rigid body.
    zx::GameObject& Body(const std::string& name, zx::Vec2 position, zx::Vec2 size,
                         float mass = 1.0f, bool kinematic = false) {
        zx::GameObject& o = Shape(name, position, size);
        auto& rb = o.AddComponent<zx::RigidBody>();
        rb.SetMass(mass);
        rb.SetKinematic(kinematic);
        return o;
    }
    static zx::RigidBody& Rb(zx::GameObject& o) { return *o.GetComponent<zx::RigidBody>(); }
    static Contacts& Watch(zx::GameObject& o) { return o.AddComponent<Contacts>(); }
    zx::PhysicsWorld& world() { return engine->GetSystem<zx::PhysicsWorld>(); }
    void Steps(int n) { Frames(n, kStep); }
};

}  // namespace zxtest

/*
 * Delays an explosion after the prop breaks: Break schedules Detonate once, and Detonate hands the
 * blast to the game manager for cars and props, then plays sound and particles. Separately, solid
 * contacts with cars become pushes along the contact normal.
 */
#include "traffic/ExplodingProp.h"

#include "engine/core/Log.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "frame/Audio.h"
#include "frame/Extensions.h"
#include "frame/GameManager.h"
#include "road/player/VehicleController.h"

namespace Zandrix {

void ExplodingProp::Break(bool brokenWithBomb) {
    Prop::Break(brokenWithBomb);
    if (hasExploded)
        return;
    // Set when the blast is scheduled, not when it goes off, so a second Break within the delay
    // cannot schedule another; the base break still runs each time.
    hasExploded = true;
    Extensions::WaitAndDo(*this, explosionDelay, [this] { Detonate(); });
}

void ExplodingProp::Detonate() {
    const zx::Vec3 at = transform().position();
    GameManager::ActivateExplosionForceOnEnemyCars(at, kBlastRadius);
    GameManager::ActivateExplosionOnProps(at, kBlastRadius);
    if (Audio* audio = Audio::Instance())
        audio->PlaySimpleExplosionSound();
    PlaySimpleExplosionParticles(kParticleRadius);
}

void ExplodingProp::PlaySimpleExplosionParticles(float radius) {
    for (zx::ParticleSystem* particles :
         gameObject().GetComponentsInChildren<zx::ParticleSystem>()) {
        particles->Clear();
        particles->Play();
        particles->transform().SetLocalScale({radius, radius, radius});
    }
}

void ExplodingProp::OnCollisionEnter(const zx::Collision& collision) {
    zx::GameObject* other = collision.otherObject;
    if (!other || !(other->CompareTag("EnemyCar") || other->CompareTag("Car")) ||
        collision.contacts.empty())
        return;
    const zx::Vec2 n = collision.contacts.front().normal * 5.0f;
    zx::RigidBody* body = collision.otherBody;
    if (!body) {
        zx::Log::Error("contact point has no rigidbody");
        return;
    }
    // This comes on top of the push below: 5 times the normal scaled by -3 gives -15, and -5 more
    // makes -20, against -5 alone for other cars.
    if (other->GetComponent<VehicleController>())
        body->AddForce(n * -3.0f);
    body->AddForce(-n);
}

}  // namespace Zandrix

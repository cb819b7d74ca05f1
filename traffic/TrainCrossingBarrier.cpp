/*
 * Handles a gate arm touched by a car: the prop's own reaction runs first, then the arm leaves a
 * pole that is still standing, and the first such contact also lifts it and plays the splinters.
 */
#include "traffic/TrainCrossingBarrier.h"

#include "engine/core/Engine.h"
#include "engine/physics/BoxShape.h"
#include "engine/render/ParticleSystem.h"
#include "traffic/PlayerContact.h"
#include "traffic/TrainCrossing.h"

namespace Zandrix {

void TrainCrossingBarrier::OnTriggerEnter(zx::BoxShape& other) {
    Prop::OnTriggerEnter(other);
    // The car's solid colliders sit on tagged children; the car itself carries "Car" or
    // "EnemyCar".
    if (!PlayerContact::SolidCarOf(other))
        return;
    zx::Transform* parent = transform().parent();
    const TrainCrossingFlyingPole* pole =
        parent ? parent->gameObject().GetComponent<TrainCrossingFlyingPole>() : nullptr;
    // Moving up to the pole's own parent keeps the arm out of a later flight; once the pole flies,
    // the arm stays its child.
    if (pole && !pole->IsFlying)
        transform().SetParent(parent->parent(), true);
    if (playedFX)
        return;
    const zx::Vec3 at = transform().position();
    transform().SetPosition({at.x, at.y + kSplinterLift, at.z});
    if (fx) {
        fx->SetActive(true);
        if (auto* particles = fx->GetComponent<zx::ParticleSystem>())
            particles->Play();
    }
    // Set even without an fx, so the lift is not added again on the next contact.
    playedFX = true;
}

}  // namespace Zandrix

/*
 * Attaches the shield particles to the current player's car before playing them, and leaves them
 * parented there after a stop. Activation does nothing unless both the particle system and a car
 * exist.
 */
#include "road/effects/DynamicParticles.h"

#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "road/player/VehicleController.h"

namespace Zandrix {

void DynamicParticles::ActivateShieldParticles() {
    zx::ParticleSystem* particles = ShieldDeflectorPowerup.Get();
    VehicleController* car = VehicleController::Instance();
    if (!particles || !car)
        return;
    particles->transform().SetParent(&car->transform(), true);
    particles->Play();
}

void DynamicParticles::DeactivateShieldParticles() {
    if (zx::ParticleSystem* particles = ShieldDeflectorPowerup.Get())
        particles->Stop();
}

}  // namespace Zandrix

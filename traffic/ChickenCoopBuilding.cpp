/*
 * Breaks the coop when a car enters its trigger, settling coins and damage with the player first,
 * then scattering chickens and feathers at random spawn points. The one-time effects hang on
 * alreadyCrashed, which Break sets last and the trigger reads before calling it.
 */
#include "traffic/ChickenCoopBuilding.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "progression/BreakPropsJob.h"
#include "road/player/VehicleController.h"
#include "traffic/PlayerContact.h"

namespace Zandrix {

void ChickenCoopBuilding::OnTriggerEnter(zx::BoxShape& other) {
    zx::GameObject* car = CarEntering(other);
    if (!car)
        return;
    VehicleController* player = car->GetComponent<VehicleController>();
    // Must be tested before Break sets alreadyCrashed: a coop already broken by another car or an
    // explosion neither pays nor hurts the player.
    if (player && !RewardGiven && !alreadyCrashed) {
        PayCoins();
        RewardGiven = true;
        if (PlayerContact::IsShielded()) {
            player->ProcessCollision(VehicleController::CollisionType::LightUnstabilizing);
        } else {
            player->ProcessCollision(VehicleController::CollisionType::LightDamaging);
            player->TakeDamage(kDamage);
        }
    }
    // Reached for every car that CarEntering accepts, the player's or not; later entries change
    // nothing.
    Break(false);
}

void ChickenCoopBuilding::Break(bool brokenByExplosion) {
    if (!alreadyCrashed) {
        if (zx::GameObject* gate = Gate.Get())
            zx::Destroy(*gate);
        if (zx::AudioSource* idle = ChickenIdle.Get())
            idle->Stop();
        if (zx::AudioSource* panic = ChickenPanic.Get())
            panic->Play();
        const int chickens = zx::Random::Range(MinChickens, MaxChickens);
        const int feathers = zx::Random::Range(MinFeathers, MaxFeathers);
        Release(chickens, ChickenSpawns, {ChickenPrefab}, "chicken");
        Release(feathers, FeatherSpawns, FeatherPrefabs, "feather");
        if (BreakPropsJob* job = JobCounting(Zandrix::PropType::ChickenCoop))
            job->IncrementBrokenPropJob(PropType, brokenByExplosion);
    }
    alreadyCrashed = true;
}

void ChickenCoopBuilding::Release(int count, const std::vector<zx::Ref<zx::GameObject>>& spawns,
                                  const std::vector<std::string>& templates, const char* what) {
    // Checked before the lists, so a coop set to release none may leave its spawns and templates
    // empty without logging an error.
    if (count <= 0)
        return;
    if (spawns.empty() || templates.empty() || templates.front().empty()) {
        zx::Log::Error(std::string("The chicken coop has no ") + what +
                       (spawns.empty() ? " spawns" : " templates"));
        return;
    }
    for (int i = 0; i < count; ++i) {
        // Point and template are drawn afresh for each piece, so points can repeat: five chickens
        // can come from two spawns.
        const zx::GameObject* at =
            spawns[static_cast<size_t>(zx::Random::Range(0, static_cast<int>(spawns.size())))]
                .Get();
        const std::string& name = templates[static_cast<size_t>(
            zx::Random::Range(0, static_cast<int>(templates.size())))];
        // A spawn whose object is gone still uses up its turn, so fewer than count pieces may
        // appear.
        if (!at)
            continue;
        if (zx::GameObject* made = gameObject().engine().Instantiate(name))
            made->transform().SetPosition(at->transform().position());
    }
}

}  // namespace Zandrix

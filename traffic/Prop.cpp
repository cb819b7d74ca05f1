/*
 * Runs a roadside object from placement to wreck. A car entering the trigger, or a delayed bomb,
 * ends in Break, which hands out the reward first and then changes the look. Separate flags guard
 * the crash, the damage to the player and the reward, so each happens at most once even when
 * contacts and blasts overlap. Coins depend on the game mode, while the job count also depends on
 * the active job and a cooldown shared by all props.
 */
#include "traffic/Prop.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/Extensions.h"
#include "frame/FlagsHelper.h"
#include "frame/GameManager.h"
#include "progression/BreakPropsJob.h"
#include "progression/JobManager.h"
#include "road/player/VehicleController.h"
#include "screen/DrivingSceneCanvasController.h"
#include "traffic/DoppelgangerDestroyedTrigger.h"
#include "traffic/PlayerContact.h"

namespace Zandrix {

namespace {

bool IsPlayerCarWrecked() {
    const VehicleController* car = VehicleController::Instance();
    return car && car->isCarWrecked;
}

}  // namespace

void Prop::OnEnabled() {
    if (IsImmovableProp) {
        gameObject().tag = "StartOfWall";
        // An existing body is reused, so enabling the prop again does not add a second one.
        zx::RigidBody* body = gameObject().GetComponent<zx::RigidBody>();
        if (!body)
            body = &gameObject().AddComponent<zx::RigidBody>();
        body->SetConstraints(zx::RigidBodyConstraints::FreezeAll);
    }
    if (!DoppelgangerDestroyerTriggerPrefab.empty()) {
        // The trigger lives a second and removes other copies of this template it touches.
        if (zx::GameObject* trigger =
                gameObject().engine().Instantiate(DoppelgangerDestroyerTriggerPrefab)) {
            trigger->transform().SetPosition(transform().position());
            // Without its original the trigger cannot tell copies apart and removes none.
            if (auto* remover = trigger->GetComponent<DoppelgangerDestroyedTrigger>())
                remover->Original = &gameObject();
        }
    }
}

// Traffic cars get past the first checks too, but damage and sound are reserved for the player's
// car. Break runs last, because it sets the flag that makes this method ignore later contacts.
void Prop::OnTriggerEnter(zx::BoxShape& other) {
    if (alreadyCrashed)
        return;
    zx::GameObject* car = CarEntering(other);
    if (!car)
        return;
    if (VehicleController* player = car->GetComponent<VehicleController>()) {
        // Only the front collider counts, so a side hit breaks a hard prop without costing hit
        // points. A shielded hit shakes the car but leaves hasHurtPlayer unset.
        if (IsHardProp && !player->IsPlayingCoroutine() && player->FrontCollider.Get() == &other &&
            !hasHurtPlayer) {
            if (PlayerContact::IsShielded()) {
                player->ProcessCollision(VehicleController::CollisionType::LightUnstabilizing);
            } else {
                player->TakeDamage(kDamage);
                if (DrivingSceneCanvasController* screen = DrivingSceneCanvasController::Instance())
                    screen->FlashRedOverlay();
                player->ProcessCollision(VehicleController::CollisionType::LightDamaging);
                hasHurtPlayer = true;
            }
        }
        if (zx::AudioSource* sound = GetRandomAudioSource())
            sound->Play();
        else
            zx::Log::Warning("This prop has no sounds");
    }
    Break(false);
}

// A prop that vanished on breaking has its renderer disabled and is passed over here; one with no
// renderer at all still reacts.
zx::GameObject* Prop::CarEntering(const zx::BoxShape& other) const {
    const auto* renderer = gameObject().GetComponent<zx::SpriteRenderer>();
    if (renderer && !renderer->enabled())
        return nullptr;
    return PlayerContact::SolidCarOf(other);
}

// An unbreakable prop still gives its reward and is marked as crashed; only its look stays the
// same.
void Prop::Break(bool brokenByExplosion) {
    GiveReward(brokenByExplosion);
    if (!alreadyCrashed && IsBreakable) {
        if (PostCrash)
            StartRoutine(ShowPostCrash());
        else if (auto* renderer = gameObject().GetComponent<zx::SpriteRenderer>())
            renderer->SetEnabled(false);
    }
    alreadyCrashed = true;
}

zx::Routine Prop::ShowPostCrash() {
    co_await zx::WaitSeconds{0.01f};
    if (auto* renderer = gameObject().GetComponent<zx::SpriteRenderer>()) {
        renderer->SetSprite(PostCrash);
        renderer->SetSortingLayerId(0);
        const PropSpawner* spawner = PropSpawner::RegisteredInstance();
        (spawner ? spawner->ShadowedMaterial : SpriteLook::Shadowed()).ApplyTo(*renderer);
    }
    transform().Translate({0.0f, 0.0f, kWreckDepth});
}

// If a car breaks the prop before the delay ends, the late Break changes nothing, as the reward
// and crash flags are already set.
void Prop::WaitAndBreakWithBomb(float seconds) {
    Extensions::WaitAndDo(*this, seconds, [this] { Break(true); });
}

void Prop::PayCoins() const {
    const VehicleController* car = VehicleController::Instance();
    DrivingSceneCanvasController* screen = DrivingSceneCanvasController::Instance();
    if (CoinReward <= 0 || !car || car->isCarWrecked || !screen)
        return;
    // The feedback starts one unit above the car, converted to screen coordinates when there is a
    // main camera.
    zx::Vec3 at = car->transform().position() + zx::Vec3(0.0f, 1.0f, 0.0f);
    if (const zx::Camera* camera = zx::Camera::main())
        at = camera->WorldToScreenPoint(at);
    screen->IncrementContextualCoinCounter(at.xy(), CoinReward, true);
    screen->collectedCoin(CoinReward);
}

BreakPropsJob* Prop::JobCounting(Zandrix::PropType kind) {
    if (IsPlayerCarWrecked())
        return nullptr;
    JobManager* jobs = JobManager::ExistingInstance();
    if (!jobs || !jobs->AreJobsActive() || !jobs->IsJobType<BreakPropsJob>())
        return nullptr;
    // The cast relies on the IsJobType check above, so the two must stay together.
    auto* job = static_cast<BreakPropsJob*>(jobs->GetActiveJob());
    return job->GetPropType() == kind ? job : nullptr;
}

void Prop::GiveReward(bool brokenByExplosion) {
    if (RewardGiven)
        return;
    if (FlagsHelper::IsSet(GameManager::Mode(), GameplayMode::PropsAwardCoins))
        PayCoins();
    // Set before the job checks, so a break that the cooldown rejects is not counted later.
    RewardGiven = true;
    BreakPropsJob* job = JobCounting(PropType);
    if (!job)
        return;
    const float now = zx::Time::time();
    float& mark = BreakPropsJob::LastTimePropBroke();
    // With a cooldown of 0.5 and the last mark at 10.0, a break at 10.3 is dropped and leaves the
    // mark alone, while one at 10.6 passes and moves it to 10.6.
    if (now - mark <= BrokenCounterCooldown)
        return;
    mark = now;
    // The coop counts itself, with no cooldown.
    if (PropType != Zandrix::PropType::ChickenCoop)
        job->IncrementBrokenPropJob(PropType, brokenByExplosion);
}

zx::AudioSource* Prop::GetRandomAudioSource() const {
    if (AudioSources.empty())
        return nullptr;
    // The draw must exclude its upper bound: three sources need an index from 0 to 2. The empty
    // list is handled above because it has no valid index.
    const int index = zx::Random::Range(0, static_cast<int>(AudioSources.size()));
    return AudioSources[static_cast<size_t>(index)].Get();
}

void Prop::PopulateAudioSources() {
    // Clearing first keeps a repeated call from listing the same sources twice.
    AudioSources.clear();
    for (zx::AudioSource* source : gameObject().GetComponentsInChildren<zx::AudioSource>(true))
        AudioSources.emplace_back(source);
}

}  // namespace Zandrix

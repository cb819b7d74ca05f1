// The player's car: bombs and pick-up collection, the distance score, the sparks and the dust
// of a scraped wall.
#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxShape.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "frame/FlagsHelper.h"
#include "frame/GameManager.h"
#include "frame/Preferences.h"
#include "road/Road.h"
#include "road/RoadChunk.h"
#include "road/pickups/Briefcase.h"
#include "road/player/PlayerServices.h"
#include "road/player/VehicleController.h"

namespace Zandrix {

// Spends one bomb if there is one. A wrecked car leaves at once, so its press does not count as a
// tutorial attempt either.
void VehicleController::ActivateExplosion() {
    if (isCarWrecked)
        return;
    if (player::HasBombs()) {
        player::CountBombForJob();
        // The blast plays at full speed even if the finger was up and time was slowed. OnFrame
        // then holds the scale at 1 while afterExplosion is set.
        SetTimeScaleAndStep(1.0f);
        // A bomb within the second keeps the countdown running: it is not restarted.
        afterExplosion = true;
        Detonate();
        PlaySparks(false);
        // The car's own count and the one behind player::UseBomb are lowered together, just as a
        // pick-up raises both; a change to one needs the other.
        bombs -= 1;
        player::UseBomb();
        if (const zx::Camera* camera = zx::Camera::main())
            player::ActivateFireOrNoAmmoButton(camera->WorldToScreenPoint(transform().position()));
    }
    // The tutorial counts the attempt, with or without bombs.
    if (Preferences::IsTutorialRunning())
        activatedExplosion = true;
}

// Works out one radius and uses it for both cars and props. In the mode where impacts set the
// power it is 2.5 times the toughness, otherwise 6; a super bomb multiplies it by 8. Toughness 4
// gives 10, or 80 with a super bomb.
void VehicleController::Detonate() {
    const float baseRadius =
        FlagsHelper::IsSet(GameManager::Mode(), GameplayMode::EnduranceImpactsExplosionPower)
            ? Stats.toughness * 2.5f
            : 6.0f;
    const bool super = player::IsSuperBombActive();
    const float radius = super ? baseRadius * 8.0f : baseRadius;
    const zx::Vec3 at = transform().position();
    GameManager::ActivateExplosionForceOnEnemyCars(at, radius);
    GameManager::ActivateExplosionOnProps(at, radius);
    player::PlayExplosionAt(transform(), super);
}

void VehicleController::InitializeBombs() {
    bombs = Stats.bombs;
}

void VehicleController::StartRegisteringTravelledDistance() {
    if (!FlagsHelper::IsSet(GameManager::Mode(), GameplayMode::SpeedBasedScore))
        return;
    // Stopping the earlier routine first leaves a single one running; two would add the score
    // twice.
    continuallyIncrementScore.Stop();
    continuallyIncrementScore = StartRoutine(ContinuallyIncrementScoreBasedOnSpeed());
}

void VehicleController::StopIncrementingScore() {
    continuallyIncrementScore.Stop();
}

zx::Routine VehicleController::ContinuallyIncrementScoreBasedOnSpeed() {
    // One tick every 0.2 s of game time: half a point per world unit travelled.
    for (;;) {
        co_await zx::WaitSeconds{0.2f};
        const Road* road = player::CurrentRoad();
        // The 0.2 here is the wait above, turning speed into distance, so both must change
        // together. At speed 10 a tick adds 0.5 * 10 * 0.2 = 1 point, or 5 a second. Without a
        // road it adds 0.
        player::AddScore(0.5f * ((road ? road->GetSpeed() : 0.0f) * 0.2f));
        // Tested after the score is added, so the tick in which the car is wrecked still counts.
        // Once ended, the routine has to be started again through
        // StartRegisteringTravelledDistance.
        if (isCarWrecked || onContinueScreen) {
            co_await zx::NextFrame{};
            co_return;
        }
    }
}

void VehicleController::RepeatedlySpawnJobVehicle() {
    player::StartJobVehicleSpawning();
}

void VehicleController::PlaySparks(bool play) {
    zx::ParticleSystem* sparks = sparkesParticle.Get();
    if (!sparks)
        return;
    if (play)
        sparks->Play();
    else
        sparks->Stop();
}

// Hides the dust when the car is within 1 unit of x = 0, whatever dustTriggerCount says. This
// covers a dust holder left on without a matching exit from a wall.
void VehicleController::DustCheck() {
    zx::GameObject* dust = DustParticlesHolder.Get();
    if (dust && dust->activeSelf() && std::fabs(transform().position().x) < 1.0f) {
        zx::Log::Error("Hiding dust aggresivelly");
        dust->SetActive(false);
    }
}

void VehicleController::OnTriggerEnter(zx::BoxShape& other) {
    zx::GameObject& object = other.gameObject();
    Briefcase* briefcase = other.GetComponent<Briefcase>();
    if (briefcase && !briefcase->HasBeenCollected) {
        // Marked before anything is paid out, so another contact with the same briefcase gives
        // nothing.
        briefcase->HasBeenCollected = true;
        CollectBriefcase();
        // Drawn once and kept, so the number shown to the player and the number credited agree.
        const int coins = zx::Random::Range(5, 10);
        if (const zx::Camera* camera = zx::Camera::main())
            player::ShowCoinsCollected(
                camera->WorldToScreenPoint(transform().position() + zx::Vec3(0.0f, 1.0f, 0.0f)),
                coins, true);
        player::CollectedCoin(coins);
        zx::Destroy(object);
    }
    if (other.CompareTag("Coin")) {
        player::CollectedCoin(1);
        zx::Destroy(object);
    }
    // At the cap the bomb stays on the road; the cap is asked after each bomb taken.
    if (other.CompareTag("Bomb") && !player::HasReachedBombCap()) {
        zx::Destroy(object);
        bombs += 1;
        player::CollectBomb();
        if (Preferences::IsTutorialRunning())
            isBombCollected = true;
    }
    if (other.CompareTag("Block")) {
        // Hit points go to zero before the game-over handling is called, so a block ends the run
        // whatever health was left.
        hitpoints = 0;
        GameOverBehavierOnCol(nullptr, false);
    }
    // Only the roadside walls count for the dust, not the road chunks' own sensors.
    if (other.CompareTag("Wall") && !other.GetComponent<RoadChunk>()) {
        // Counts the walls touched at the same moment; the test reads the value before the
        // increment, so the first wall turns the dust on. Entering A and B gives 1 and 2, leaving
        // A gives 1 and the dust stays, and leaving B gives 0 and hides it.
        if (dustTriggerCount++ <= 0)
            if (zx::GameObject* dust = DustParticlesHolder.Get())
                dust->SetActive(true);
    }
}

void VehicleController::CollectBriefcase() {
    player::CountBriefcaseForJob();
}

void VehicleController::OnTriggerExit(zx::BoxShape& other) {
    // This filter must match the one in OnTriggerEnter, or entries and exits would not balance and
    // the dust would stick or vanish early.
    if (other.CompareTag("Wall") && !other.GetComponent<RoadChunk>()) {
        if (--dustTriggerCount <= 0)
            if (zx::GameObject* dust = DustParticlesHolder.Get())
                dust->SetActive(false);
    }
}

}  // namespace Zandrix

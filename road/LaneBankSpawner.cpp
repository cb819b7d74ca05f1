/*
 * Runs an endless routine that waits a random time, picks one of the two banks and toggles it.
 * Starting a bank means activating its object; ending one only sets its finish flag, and the bank
 * deactivates itself later. Other code reaches the spawner through the shared instance to queue
 * special chunks or to clear and resume the strips.
 */
#include "road/LaneBankSpawner.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "frame/Preferences.h"
#include "frame/StaticInstance.h"
#include "road/LaneBank.h"

namespace Zandrix {

LaneBankSpawner* LaneBankSpawner::Instance() {
    return StaticInstance<LaneBankSpawner>().Get();
}

void LaneBankSpawner::OnCreate() {
    StaticInstance<LaneBankSpawner>() = this;
}

void LaneBankSpawner::OnStart() {
    StartRoutine(WaitAndChangeLaneComposition());
}

bool LaneBankSpawner::AreLaneBanksEnabled() const {
    return (LeftLaneBank && LeftLaneBank->gameObject().activeSelf()) ||
           (RightLaneBank && RightLaneBank->gameObject().activeSelf());
}

bool LaneBankSpawner::AreLaneBanksOngoing() const {
    return AreLaneBanksEnabled() && ((LeftLaneBank && LeftLaneBank->IsLaneOngoing()) ||
                                     (RightLaneBank && RightLaneBank->IsLaneOngoing()));
}

void LaneBankSpawner::SpawnSpecialLaneChunk(const std::string& specialChunk) {
    if (!AreLaneBanksOngoing())
        return;
    if (LeftLaneBank && LeftLaneBank->IsLaneOngoing())
        LeftLaneBank->SpecialChunkSpawn = specialChunk;
    else if (RightLaneBank && RightLaneBank->IsLaneOngoing())
        RightLaneBank->SpecialChunkSpawn = specialChunk;
}

void LaneBankSpawner::ResetRoadIslands() {
    for (LaneBank* bank : {LeftLaneBank.Get(), RightLaneBank.Get()}) {
        if (!bank)
            continue;
        const std::vector<zx::Transform*> chunks = bank->transform().children();
        for (zx::Transform* chunk : chunks)
            zx::Destroy(chunk->gameObject());
    }
}

// Needed after a wreck, which ends a bank's movement routine while its object stays active. A bank
// that is still moving is not sped up, since the restart stops the old routine first.
void LaneBankSpawner::ResumeRoadIslands() {
    for (LaneBank* bank : {RightLaneBank.Get(), LeftLaneBank.Get()})
        if (bank && bank->gameObject().activeSelf())
            bank->SlowlyMoveAndGenerate();
}

void LaneBankSpawner::SwitchLaneState(LaneBank& lane) {
    if (lane.gameObject().activeSelf()) {
        // The bank stays active until its end has scrolled out, so picking it again before then
        // merely sets the flag again.
        lane.finishLaneBank = true;
        return;
    }
    const LaneBank* other = &lane == LeftLaneBank.Get() ? RightLaneBank.Get() : LeftLaneBank.Get();
    if (zx::Random::value() >= kStartChance)
        return;
    // While the other bank is on, two draws must pass: 0.3 then 0.2 starts this one, 0.3 then 0.5
    // leaves it off.
    if (other && other->gameObject().activeSelf() && zx::Random::value() >= kSecondBankChance)
        return;
    lane.gameObject().SetActive(true);
}

zx::Routine LaneBankSpawner::WaitAndChangeLaneComposition() {
    for (;;) {
        co_await zx::WaitSeconds{zx::Random::Range(MinimumSwitchDelay, MaximumSwitchDelay)};
        // Going round the loop leads back to the wait, so the tutorial is checked again only after
        // another full delay.
        if (Preferences::IsTutorialRunning())
            continue;
        LaneBank* picked = zx::Random::value() < 0.5f ? LeftLaneBank.Get() : RightLaneBank.Get();
        if (picked)
            SwitchLaneState(*picked);
    }
}

}  // namespace Zandrix

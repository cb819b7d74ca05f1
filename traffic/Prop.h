#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "progression/PropType.h"
#include "traffic/PropSpawner.h"

namespace zx {
class AudioSource;
class Sprite;
}  // namespace zx

namespace Zandrix {

class BreakPropsJob;

/// A breakable object beside or on the road: a natural roadside prop, a set-piece building, a
/// gate arm or a roadblock barrier. A car driving into its trigger or a bomb blast breaks it;
/// breaking may hurt the player's car, pays its coins when the mode asks for it and counts for
/// a prop-breaking job. The object has a sprite renderer and a trigger, and, when it pushes or
/// is pushed, a rigid body and a solid collider.
class Prop : public zx::Component {
public:
    /// Hit points a hard prop takes from an unshielded car's front.
    static constexpr int kDamage = 15;
    /// World units a wreck moves away from the camera, so intact objects draw over it.
    static constexpr float kWreckDepth = 0.16f;

    /// Seconds that must have passed since BreakPropsJob::LastTimePropBroke for a break to
    /// count for a prop job.
    float BrokenCounterCooldown = 0.0f;
    /// What the prop counts as for a prop-breaking job.
    Zandrix::PropType PropType = Zandrix::PropType::SomethingElse;
    /// The prop may stand on a chunk while the tutorial is unfinished.
    bool IsSpawnedDuringTutorial = false;
    /// Coins paid when it breaks (0: none).
    int CoinReward = 0;
    /// Placed only on the right (left) roadside, and never mirrored.
    bool RightSideOnlyProp = false;
    bool LeftSideOnlyProp = false;
    /// The mirror flag its placer gave it; nothing depends on it.
    bool IsFlippedOnX = false;
    /// A front hit of the player's car on it costs hit points.
    bool IsHardProp = false;
    /// Wall-like: tagged "StartOfWall", frozen, never placed on chunk spawn points.
    bool IsImmovableProp = false;
    /// Breaking changes its look.
    bool IsBreakable = true;
    /// Crash sounds; one plays per hit by the player's car.
    std::vector<zx::Ref<zx::AudioSource>> AudioSources;
    /// The broken look; none: the prop vanishes when broken (its colliders stay).
    const zx::Sprite* PostCrash = nullptr;
    /// It has broken and ignores further contacts.
    bool alreadyCrashed = false;
    /// Size class of the spawn points it fits.
    PropSpawner::PropType type = PropSpawner::PropType::Thin;
    /// Template of a short-lived trigger that removes overlapping copies of this prop (empty:
    /// none).
    std::string DoppelgangerDestroyerTriggerPrefab;
    /// It has damaged the player's car already.
    bool hasHurtPlayer = false;
    /// Coins and the job count have been handled.
    bool RewardGiven = false;

    /// Breaks the prop: the reward once, then the broken look (or none) once.
    virtual void Break(bool brokenByExplosion);
    /// Break(true) after that many seconds of game time.
    void WaitAndBreakWithBomb(float seconds);
    /// Coins (with PropsAwardCoins) and the job count, once.
    void GiveReward(bool brokenByExplosion);
    /// One of AudioSources, drawn uniformly; null when there are none.
    zx::AudioSource* GetRandomAudioSource() const;
    /// AudioSources = every audio source on the object and its children.
    void PopulateAudioSources();

    /// A car's solid collider in the trigger: the player's car may be hurt and hear a crash;
    /// any car breaks it.
    void OnTriggerEnter(zx::BoxShape& other) override;
    /// An immovable prop becomes a frozen wall; the doppelganger trigger is laid.
    void OnEnabled() override;

protected:
    /// The car whose solid collider entered, while this prop's sprite renderer is not disabled;
    /// else null.
    zx::GameObject* CarEntering(const zx::BoxShape& other) const;
    /// The active job when it counts props of this kind now: the player's car is not wrecked,
    /// jobs are active and the active job is exactly a BreakPropsJob of that kind; else null.
    static BreakPropsJob* JobCounting(Zandrix::PropType kind);
    /// The coin feedback and payment of CoinReward at the player's car (not when wrecked).
    void PayCoins() const;

private:
    zx::Routine ShowPostCrash();
};

}  // namespace Zandrix

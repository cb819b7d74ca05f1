#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "traffic/Prop.h"

namespace zx {
class AudioSource;
}  // namespace zx

namespace Zandrix {

/// The building of a chicken coop: the player's car driving in is paid its coins in every
/// mode, shaken and (without the shield) hurt; any car or a blast breaks it open: the gate
/// goes, the hens panic, chickens and feathers spill out, and a chicken-coop job counts it
/// with no cooldown.
class ChickenCoopBuilding : public Prop {
public:
    /// The calm clucking, stopped when the coop breaks.
    zx::Ref<zx::AudioSource> ChickenIdle;
    /// The gate, removed when the coop breaks (may be empty).
    zx::Ref<zx::GameObject> Gate;
    /// Played when the coop breaks.
    zx::Ref<zx::AudioSource> ChickenPanic;
    /// One chicken, and the looks of a feather.
    std::string ChickenPrefab;
    std::vector<std::string> FeatherPrefabs;
    /// Where chickens and feathers appear (their objects' places).
    std::vector<zx::Ref<zx::GameObject>> ChickenSpawns;
    std::vector<zx::Ref<zx::GameObject>> FeatherSpawns;
    /// Chickens from Min up to Max - 1, feathers the same.
    int MinChickens = 0;
    int MaxChickens = 0;
    int MinFeathers = 0;
    int MaxFeathers = 0;

    /// Its own: any solid collider of the car counts, and no crash sound plays.
    void OnTriggerEnter(zx::BoxShape& other) override;
    /// Its own: no reward step and no change of the building's look; once.
    void Break(bool brokenByExplosion) override;

private:
    /// count copies of a template drawn from templates at spawns drawn from spawns; with an
    /// empty list none, and an error naming what is missing.
    void Release(int count, const std::vector<zx::Ref<zx::GameObject>>& spawns,
                 const std::vector<std::string>& templates, const char* what);
};

}  // namespace Zandrix

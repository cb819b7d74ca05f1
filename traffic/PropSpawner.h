#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "frame/GameObjectSingleton.h"
#include "traffic/SpriteLook.h"

namespace zx {
class Transform;
}

namespace Zandrix {

class PropLibrary;
class PropSpawn;
struct BarrierEntity;

/// What stands beside the road: one natural prop on each spawn point a chunk chooses, and, by
/// two countdowns of appended chunks, the set pieces and the overhead bridges.
class PropSpawner : public GameObjectSingleton<PropSpawner> {
public:
    /// Size class of a prop spawn point.
    enum class PropType : int { Thin = 0, Wide = 1 };

    /// Appended chunks until the next set piece (0: place now); rolled when a road starts.
    static int& ChunksUntilNextCompositeProp();
    /// Appended chunks until the next bridge (0: place now); rolled when a road starts.
    static int& ChunksUntilNextBridge();

    /// Bounds of the set-piece countdown.
    float MinChunksBeforeSpawningCompositeProp = 6.0f;
    float MaxChunksBeforeSpawningCompositeProp = 12.0f;
    /// Bounds of the bridge countdown.
    float MinChunksBeforeSpawningBridge = 8.0f;
    float MaxChunksBeforeSpawningBridge = 16.0f;
    /// The templates of natural props, set pieces, bridges and barriers.
    std::shared_ptr<Zandrix::PropLibrary> PropLibrary;
    /// The look of wrecked props.
    SpriteLook ShadowedMaterial = SpriteLook::Shadowed();

    /// The set-piece choice, stored as a bare int.
    enum CompositePropKind : int {
        TrainCrossing = 1,
        GasStation = 2,
        Diner = 3,
        Shed = 4,
        ChickenCoop = 5
    };

    /// Bounds and kind of the set-piece countdown: those of an ongoing prop-breaking job for
    /// coops, gas stations or crossings while the car is whole; otherwise the editor's bounds
    /// and a kind drawn from 1 to 5 at each read.
    float minChunksBeforeSpawningCompositeProp() const;
    float maxChunksBeforeSpawningCompositeProp() const;
    int complexPropType() const;

    /// Rolls both countdowns.
    void Initialize();
    /// One step of both countdowns after an appended chunk; nothing while the tutorial is
    /// unfinished or the driving screen is before its pregame. A countdown at 0 or below is due
    /// (bounds of 0 would otherwise leave it below 0 for good).
    void SpawnUniqueProp();
    /// The police-blockade sign is showing.
    bool PoliceBlocadeAhead() const;
    /// A police roadblock stands in the scene; when one does, "Roadblock found here:" is logged.
    bool PoliceVehiclesInViewport() const;
    /// Places a natural prop of the size class for the point's side on the spawn point, under
    /// parent, at the point's x and y, with the point's tag. On the right it is mirrored
    /// (flipX) with its collider centres, unless it is a side-only prop, which keeps its
    /// picture and colliders as they are. A prop not meant for the tutorial is destroyed at
    /// once while the tutorial is unfinished. Returns the prop, or null (nothing fits: a logged
    /// error).
    zx::GameObject* SpawnProp(PropSpawn& selectedSpawn, zx::Transform& parent, PropType type);
    /// A roadblock barrier of the entry's tier at a world position, unturned, a child of the
    /// road's newest chunk (local z -0.2); null without a library, template or chunk.
    zx::GameObject* InstantiateBarrier(const BarrierEntity& barrierEntity, zx::Vec3 position);

private:
    static int Roll(float min, float max);
    void SpawnCompositeProp();
    bool Has(std::string Zandrix::PropLibrary::*setPiece) const;
    void SpawnBridge();
};

}  // namespace Zandrix

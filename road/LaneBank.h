#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Zandrix {

class Road;

/// A side-road island beside the main road, on one side: a strip of its own chunks (a begin
/// chunk, repeated middle chunks, an end chunk) that scrolls down with the road. Its object is
/// active while the strip is on the screen or about to be; enabling it starts a new strip.
/// Lengths are world units (the strip's local units), y up the screen.
class LaneBank : public zx::Component {
public:
    /// The bank runs on the left side.
    bool IsLeft = false;
    /// The road whose speed the bank follows.
    zx::Ref<Zandrix::Road> Road;
    /// Chunk templates (each carries a RoadChunk).
    std::string BankBeginRoadChunkPrefab;
    std::string BankRepeatRoadChunkPrefab;
    std::string BankEndRoadChunkPrefab;
    /// How far above the bank's start the laid strip must reach.
    float Horizon = 0.0f;
    /// World y at which the bank starts; also the length the strip must exceed before the bank
    /// counts as ongoing.
    float initialOffset = 0.0f;
    /// Summed length of the chunks laid since the bank was enabled.
    float totalGeneratedLength = 0.0f;
    /// A queued special chunk (gas station or chicken coop), laid at the next extension.
    std::string SpecialChunkSpawn;
    /// The bank has been told to end.
    bool finishLaneBank = false;
    /// The end chunk has been laid.
    bool endSpriteHasBeenRendered = false;

    /// Active, not finishing, and longer than initialOffset.
    bool IsLaneOngoing() const;
    /// finishLaneBank = true.
    void ScheduleEnd() { finishLaneBank = true; }
    /// (Re)starts the movement: one step after each physics step while the player's car is
    /// not wrecked.
    void SlowlyMoveAndGenerate();
    /// Moves the strip down by offset; lays the end chunk, leaves once it has scrolled past,
    /// or extends the strip (a queued special chunk with its sign first, then a repeat chunk).
    void MoveBy(float offset);
    /// Lays one chunk on top of the strip, with a set piece's variant for the side; returns it.
    zx::GameObject* InstantiateFromRoadChunk(std::string_view chunkTemplate, bool isLeft);

    /// A new strip: old chunks go, the state resets (not the queue), the begin chunk at world
    /// y initialOffset, the movement starts.
    void OnEnabled() override;
    void OnDisabled() override;

private:
    zx::Routine Movement();

    zx::RoutineHandle movement_;
};

}  // namespace Zandrix

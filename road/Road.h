#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Zandrix {

class RoadChunk;

/// The scrolling world of the driving scene. The player's car moves only across; the road,
/// with everything laid on it, moves down, and owns the run speed in screen heights per second
/// of game time. It lays chunks from templates above the screen (at most one per physics step);
/// the despawn colliders destroy them below it. One per driving scene, reached through the game
/// manager.
class Road : public zx::Component {
public:
    /// The periodic increase of the run speed.
    static constexpr float increasingSpeedIncrement = 0.1f;

    /// Factor on the starting speed, the periodic increment and the speeder switch-off lerp
    /// while the tutorial is unfinished.
    float TutorialSpeedFactor = 1.0f;
    /// The run speed in screen heights per second of game time (0.8 = 80 % of a screen).
    float SpeedAsPercentOfScreenHeight = 0.0f;
    /// False holds the road: the per-frame step forces the speed to 0.
    bool shouldMove = true;
    /// Seconds of game time until the next periodic increase.
    float timerForIncreasingSpeed = 0.0f;
    /// Interval between periodic increases, in seconds.
    float timeUntilFullSpeed = 10.0f;
    /// Periodic increases run only once this is set.
    bool started = false;
    /// Set by pauseMovement: the per-frame step does nothing meanwhile.
    bool continueScreen = false;
    /// Placed at world y 20 when the road starts.
    zx::Ref<zx::GameObject> Signs;
    /// 2 x the main camera's orthographic size, taken when the road starts (world units).
    float ScreenHeight = 0.0f;
    /// Template of the ordinary chunk (carries a RoadChunk).
    std::string RoadChunkPrefab;
    /// A chunk is added whenever the laid road reaches less than initialOffset + Horizon world
    /// units above world y 0.
    float Horizon = 0.0f;
    /// Summed length of the chunks laid so far, in the road's local units.
    float totalGeneratedLength = 0.0f;
    /// Length of one ordinary chunk.
    float initialOffset = 0.0f;
    /// The shield boost is on (the driving screen's score counts 1.25 times meanwhile).
    bool SpeederMode = false;
    /// A speed lerp holds the speed; periodic increases wait meanwhile.
    bool lerpingSpeed = false;
    /// A one-off chunk template laid instead of the ordinary one at the next extension.
    std::string specialChunk;

    /// The scroll speed in world units per second.
    float GetSpeed() const { return SpeedAsPercentOfScreenHeight * ScreenHeight; }
    /// The cutscene stop has been started (final for the scene).
    bool stoppingDueToCutscene() const { return stoppingDueToCutscene_; }
    /// The speeder maximum: the top speed plus a sixth of the car's modulated steering.
    float SpeederModeMaxSpeedAsPercentOfScreenHeight() const;

    /// Speed = the starting speed (times the tutorial factor while the tutorial is unfinished).
    void ResetSpeed();
    /// Lowers the speed, kept within the minimum and maximum speeds (not after the cutscene
    /// stop began).
    void reduceSpeed(float speedToDec);
    /// Sets the speed (not after the cutscene stop began).
    void SetCollisionSpeed(float increasedSpeed);
    void continueMovement() { continueScreen = false; }
    void pauseMovement();
    /// Speeder mode on (speed lerps to the speeder maximum over 3 s and holds there) or off
    /// (lerps back over the starting speed's number of seconds, then periodic increases go on).
    /// The duration does not enter either lerp.
    void SetSpeederMode(bool active, float duration);
    /// Brings the road to a halt over 0.25 s for the job-end cutscene; post runs 2 s of game
    /// time later. A second call logs "Already stopping due to cutscene".
    void ProgressivellyStopForCutscene(std::function<void()> post);
    /// Lays this template instead of the ordinary chunk at the next extension.
    void SpawnSpecialChunk(std::string chunkTemplate) { specialChunk = std::move(chunkTemplate); }
    /// The newest chunk: the last RoadChunk among the road's descendants, or null.
    RoadChunk* GetLastChunk() const;
    /// Places a large object centred half an ordinary chunk below the top of the laid road and
    /// groundDistance nearer to the camera; returns it.
    zx::GameObject* InstantiateBigThingFromPrefab(std::string_view roadPrefab,
                                                  float groundDistance);
    /// Whether a police roadblock car exists in the scene.
    bool IsRoadBlockWithinViewport() const;

    /// Starts the movement: one step after each physics step.
    void Move();
    /// Moves the road down by offset world units and lays at most one chunk.
    void MoveBy(float offset);
    /// Lays one chunk on top of the laid road.
    RoadChunk* InstantiateChunkFromPrefab(std::string_view roadPrefab);

    void OnStart() override;
    void OnFrame() override;

private:
    zx::Routine MovementRoutine();
    zx::Routine LerpSpeedTo(float targetSpeed, float duration, std::function<void()> post);
    zx::Routine ContinuouslyStopDueToCutscene(std::function<void()> post, float duration);
    bool IsTutorialUnfinished() const;

    zx::RoutineHandle movement_;
    zx::RoutineHandle latestLerp_;
    zx::RoutineHandle cutsceneStop_;
    bool stoppingDueToCutscene_ = false;
};

}  // namespace Zandrix

/*
 * Scrolls the road downwards and controls the run speed. OnStart sets the measures, lays the first
 * chunk and starts MovementRoutine, which turns the speed into an offset after each physics step
 * and passes it to MoveBy, where further chunks are laid. Periodic increases, collision speeds,
 * speeder lerps and the cutscene stop share SpeedAsPercentOfScreenHeight, with flags such as
 * lerpingSpeed and stoppingDueToCutscene_ holding some of them back. ScreenHeight and
 * initialOffset must be set before movement starts, since distances and chunk placement depend on
 * them.
 */
#include "road/Road.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "frame/Extensions.h"
#include "frame/Tweaks.h"
#include "road/RoadChunk.h"
#include "road/RoadServices.h"

namespace Zandrix {

bool Road::IsTutorialUnfinished() const {
    return !road::IsTutorialFinished();
}

float Road::SpeederModeMaxSpeedAsPercentOfScreenHeight() const {
    return road::CurrentTweaks().PlayerMaxSpeed + road::PlayerModulatedSteering() / 6.0f;
}

void Road::ResetSpeed() {
    SpeedAsPercentOfScreenHeight = road::CurrentTweaks().PlayerStartingSpeed;
    if (IsTutorialUnfinished())
        SpeedAsPercentOfScreenHeight *= TutorialSpeedFactor;
}

// The clamp works at both ends, so a speed above PlayerMaxSpeed falls to it even for a small
// decrease: with a maximum of 1.0, 1.3 less 0.1 gives 1.0, not 1.2.
void Road::reduceSpeed(float speedToDec) {
    if (stoppingDueToCutscene_)
        return;
    const Tweaks& t = road::CurrentTweaks();
    SpeedAsPercentOfScreenHeight = zx::math::Clamp(SpeedAsPercentOfScreenHeight - speedToDec,
                                                   t.PlayerMinimumSpeed, t.PlayerMaxSpeed);
}

void Road::SetCollisionSpeed(float increasedSpeed) {
    if (stoppingDueToCutscene_)
        return;
    SpeedAsPercentOfScreenHeight = increasedSpeed;
}

// The drop stops at PlayerMinimumSpeed, and continueScreen holds only OnFrame, so MovementRoutine
// goes on scrolling at the lowered speed.
void Road::pauseMovement() {
    reduceSpeed(1.0f);
    continueScreen = true;
}

void Road::OnStart() {
    continueScreen = false;
    // Every run begins in slow motion.
    zx::Time::SetTimeScale(0.1f);
    // Reads back the scale just set, so the order of these two calls matters: a base step of 0.02
    // s becomes 0.002 s, and each MoveBy covers a tenth of the distance.
    zx::Time::SetFixedDeltaTime(road::BaseFixedDeltaTime() * zx::Time::timeScale());
    started = false;
    shouldMove = true;
    ResetSpeed();
    if (zx::GameObject* signs = Signs.Get()) {
        const zx::Vec3 p = signs->transform().position();
        signs->transform().SetPosition({p.x, 20.0f, p.z});
    }
    timerForIncreasingSpeed = timeUntilFullSpeed;
    ScreenHeight = road::MainCameraScreenHeight();
    totalGeneratedLength = 0.0f;
    // Taken before the first chunk is made, because InstantiateChunkFromPrefab falls back on it
    // when a chunk has no length; if this is 0 as well, ScreenHeight serves.
    initialOffset = RoadChunk::LengthOf(RoadChunk::TemplateSprite(RoadChunkPrefab));
    RoadChunk* first = InstantiateChunkFromPrefab(RoadChunkPrefab);
    if (initialOffset <= 0.0f && first)
        initialOffset = first->Length();  // a template laid without its sprite on record
    Move();
    road::PropSpawnerInitialize();
}

void Road::Move() {
    // Stopping the earlier routine first keeps two movers from running at once, which would double
    // the scroll speed.
    movement_.Stop();
    movement_ = StartRoutine(MovementRoutine());
}

zx::Routine Road::MovementRoutine() {
    for (;;) {
        co_await zx::NextFixedStep{};
        MoveBy(zx::Time::fixedDeltaTime() * SpeedAsPercentOfScreenHeight * ScreenHeight);
        if (!gameObject().activeInHierarchy())
            co_return;
    }
}

// With initialOffset 10, Horizon 20 and 30 units laid, the left side of the test is 0, so the
// first step that takes the road below y 0 lays a chunk.
void Road::MoveBy(float offset) {
    transform().Translate({0.0f, -offset, 0.0f});
    // The laid road reaches up to road y + totalGeneratedLength; extend it once that top edge
    // has dropped below initialOffset + Horizon. One chunk a step: later steps catch up.
    if (totalGeneratedLength - initialOffset - Horizon < -transform().position().y) {
        std::string next = RoadChunkPrefab;
        if (!specialChunk.empty()) {
            next = std::move(specialChunk);
            // A moved-from string has no guaranteed content, so the clear is what ensures the
            // special chunk is laid once.
            specialChunk.clear();
        }
        InstantiateChunkFromPrefab(next);
        road::PropSpawnerSpawnUniqueProp();
    }
}

RoadChunk* Road::InstantiateChunkFromPrefab(std::string_view roadPrefab) {
    zx::GameObject* made = gameObject().engine().Instantiate(roadPrefab, &transform());
    if (!made) {
        zx::Log::Error(zx::Format("Road chunk template \"{0}\" could not be made", roadPrefab));
        return nullptr;
    }
    made->transform().SetLocalPosition({0.0f, totalGeneratedLength, 0.0f});
    RoadChunk* chunk = made->GetComponent<RoadChunk>();
    const float length = chunk ? chunk->Length() : 0.0f;
    if (length <= 0.0f) {
        // A chunk of no length would have the road lay a new one every step.
        zx::Log::Error(zx::Format("Road chunk \"{0}\" has no length", made->name));
        totalGeneratedLength += initialOffset > 0.0f ? initialOffset : ScreenHeight;
        return chunk;
    }
    totalGeneratedLength += length;
    return chunk;
}

RoadChunk* Road::GetLastChunk() const {
    const auto chunks = gameObject().GetComponentsInChildren<RoadChunk>();
    return chunks.empty() ? nullptr : chunks.back();
}

// totalGeneratedLength is not advanced, so the chunks go on as if the object were not there: with
// 40 units laid and initialOffset 10, it sits at local y 35.
zx::GameObject* Road::InstantiateBigThingFromPrefab(std::string_view roadPrefab,
                                                    float groundDistance) {
    zx::GameObject* made = gameObject().engine().Instantiate(roadPrefab, &transform());
    if (!made) {
        zx::Log::Error(zx::Format("Template \"{0}\" could not be made", roadPrefab));
        return nullptr;
    }
    made->transform().SetLocalPosition(
        {0.0f, totalGeneratedLength - initialOffset / 2.0f, -groundDistance});
    return made;
}

bool Road::IsRoadBlockWithinViewport() const {
    return road::IsPoliceRoadBlockInScene();
}

void Road::OnFrame() {
    if (road::SpeederKeyDown())
        SetSpeederMode(!SpeederMode, 0.0f);
    if (continueScreen || stoppingDueToCutscene_)
        return;
    if (started) {
        timerForIncreasingSpeed -= zx::Time::deltaTime();
        // The timer keeps falling during a lerp, so an increase that came due meanwhile is applied
        // on the first active frame after lerpingSpeed clears.
        if (timerForIncreasingSpeed <= 0.0f && !lerpingSpeed) {
            timerForIncreasingSpeed = timeUntilFullSpeed;
            float increment = increasingSpeedIncrement;
            if (IsTutorialUnfinished())
                increment *= TutorialSpeedFactor;
            const float cap = SpeederMode ? SpeederModeMaxSpeedAsPercentOfScreenHeight()
                                          : road::CurrentTweaks().PlayerMaxSpeed;
            const float raised = SpeedAsPercentOfScreenHeight + increment;
            SpeedAsPercentOfScreenHeight = raised <= cap ? raised : cap;
        }
    }
    // The cutscene stop clears shouldMove too, but the early return above keeps this line from
    // cutting its ramp short.
    if (!shouldMove)
        SpeedAsPercentOfScreenHeight = 0.0f;
}

void Road::SetSpeederMode(bool active, float /*duration*/) {
    SpeederMode = active;
    lerpingSpeed = true;
    const float target = SpeederModeMaxSpeedAsPercentOfScreenHeight();
    if (active) {
        latestLerp_ = StartRoutine(LerpSpeedTo(target, 3.0f, nullptr));
        return;
    }
    float seconds = road::CurrentTweaks().PlayerStartingSpeed;
    if (IsTutorialUnfinished())
        seconds *= TutorialSpeedFactor;
    latestLerp_ = StartRoutine(LerpSpeedTo(target, seconds, [this] { lerpingSpeed = false; }));
}

// Speed is interpolated from its value at the start, so a change made elsewhere during the lerp is
// overwritten on the next frame. From 0.8 to 1.4 over 3 s, the point at 1.5 s gives 1.1. Arrival
// is tested first, so a speed already within 0.001 of the target ends the routine without waiting.
zx::Routine Road::LerpSpeedTo(float targetSpeed, float duration, std::function<void()> post) {
    const float start = SpeedAsPercentOfScreenHeight;
    float elapsed = 0.0f;
    for (;;) {
        if (std::fabs(SpeedAsPercentOfScreenHeight - targetSpeed) <= 0.001f) {
            if (post)
                post();
            co_return;
        }
        if (road::IsPlayerCarWrecked()) {
            lerpingSpeed = false;
            if (post)
                post();
            co_return;
        }
        const float t = duration > 0.0f ? std::min(1.0f, elapsed / duration) : 1.0f;
        SpeedAsPercentOfScreenHeight = start + (targetSpeed - start) * t;
        elapsed = std::min(duration, elapsed + zx::Time::deltaTime());
        co_await zx::NextFrame{};
    }
}

void Road::ProgressivellyStopForCutscene(std::function<void()> post) {
    if (stoppingDueToCutscene_) {
        zx::Log::Warning("Already stopping due to cutscene");
        return;
    }
    // Set before the routine starts, so from here on the periodic increases, reduceSpeed and
    // SetCollisionSpeed leave the speed alone. A second caller's post is dropped.
    stoppingDueToCutscene_ = true;
    cutsceneStop_ = StartRoutine(ContinuouslyStopDueToCutscene(std::move(post), 0.25f));
}

zx::Routine Road::ContinuouslyStopDueToCutscene(std::function<void()> post, float duration) {
    shouldMove = false;
    const float s0 = SpeedAsPercentOfScreenHeight;
    float elapsed = 0.0f;
    while (elapsed < duration) {
        SpeedAsPercentOfScreenHeight = s0 * (1.0f - elapsed / duration);
        co_await zx::NextFixedStep{};
        elapsed += zx::Time::fixedDeltaTime();
    }
    SpeedAsPercentOfScreenHeight = 0.0f;
    lerpingSpeed = false;
    SpeederMode = false;
    // Stops a lerp still running, which would otherwise raise the speed again after the halt.
    latestLerp_.Stop();
    if (post)
        Extensions::WaitAndDo(*this, 2.0f, std::move(post));
}

}  // namespace Zandrix

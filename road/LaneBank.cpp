/*
 * Builds a side strip chunk by chunk while scrolling it down at the road's speed. Enabling the
 * object clears the old strip, lays the begin chunk and starts a routine that calls MoveBy after
 * each physics step. Chunks are children placed at the running total length, so that total must
 * grow by exactly what each chunk covers. Once the finish flag is set, the strip gets its end
 * chunk, scrolls out and deactivates its own object, which also stops the routine.
 */
#include "road/LaneBank.h"

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/Bus.h"
#include "road/Road.h"
#include "road/RoadChunk.h"
#include "road/RoadServices.h"

namespace Zandrix {

bool LaneBank::IsLaneOngoing() const {
    return gameObject().activeInHierarchy() && !finishLaneBank &&
           totalGeneratedLength > initialOffset;
}

void LaneBank::OnEnabled() {
    // Iterates over its own copy of the child list, so destroying chunks cannot disturb the loop.
    const std::vector<zx::Transform*> old = transform().children();
    for (zx::Transform* child : old)
        zx::Destroy(child->gameObject());
    // Must be zero before the begin chunk is laid, because the total is also the next chunk's
    // local y.
    totalGeneratedLength = 0.0f;
    finishLaneBank = false;
    endSpriteHasBeenRendered = false;
    const zx::Vec3 p = transform().position();
    transform().SetPosition({p.x, initialOffset, p.z});
    InstantiateFromRoadChunk(BankBeginRoadChunkPrefab, IsLeft);
    SlowlyMoveAndGenerate();
    Bus::Instance().FinishRoadBlock.Add(*this, [this] { finishLaneBank = true; });
}

void LaneBank::OnDisabled() {
    movement_.Stop();
}

void LaneBank::SlowlyMoveAndGenerate() {
    // Keeps a single routine running; two would move the strip twice per physics step.
    movement_.Stop();
    movement_ = StartRoutine(Movement());
}

zx::Routine LaneBank::Movement() {
    for (;;) {
        co_await zx::NextFixedStep{};
        // A wreck halts the bank where it is, until it is resumed.
        if (road::IsPlayerCarWrecked())
            co_return;
        const Zandrix::Road* road = Road.Get();
        MoveBy(zx::Time::fixedDeltaTime() * (road ? road->GetSpeed() : 0.0f));
        if (!gameObject().activeInHierarchy())
            co_return;
    }
}

void LaneBank::MoveBy(float offset) {
    transform().Translate({0.0f, -offset, 0.0f});
    const float y = transform().position().y;
    if (finishLaneBank) {
        if (!endSpriteHasBeenRendered) {
            InstantiateFromRoadChunk(BankEndRoadChunkPrefab, IsLeft);
            endSpriteHasBeenRendered = true;
            return;
        }
        const float endLength =
            RoadChunk::LengthOf(RoadChunk::TemplateSprite(BankEndRoadChunkPrefab));
        // With initialOffset 10, Horizon 20, an end chunk of 5 and a total of 100, the bank
        // switches off once y falls below -135.
        if (totalGeneratedLength + y < -initialOffset - endLength - Horizon)
            gameObject().SetActive(false);
        return;
    }
    // With a total of 60, initialOffset 10 and Horizon 20, the strip is extended once y falls
    // below -30.
    if (totalGeneratedLength - initialOffset - Horizon < -y) {
        if (!SpecialChunkSpawn.empty()) {
            const std::string special = std::move(SpecialChunkSpawn);
            // A moved-from string has no guaranteed content, so it is cleared explicitly; the
            // queued chunk is tried once, even if it cannot be made.
            SpecialChunkSpawn.clear();
            if (zx::GameObject* chunk = InstantiateFromRoadChunk(special, IsLeft))
                road::ShowSetPieceSign(*chunk);
        }
        InstantiateFromRoadChunk(BankRepeatRoadChunkPrefab, IsLeft);
    }
}

zx::GameObject* LaneBank::InstantiateFromRoadChunk(std::string_view chunkTemplate, bool isLeft) {
    zx::GameObject* made = gameObject().engine().Instantiate(chunkTemplate, &transform());
    if (!made) {
        zx::Log::Error(zx::Format("Lane bank chunk \"{0}\" could not be made", chunkTemplate));
        return nullptr;
    }
    made->transform().SetLocalPosition({0.0f, totalGeneratedLength, 0.0f});
    road::ShowSetPieceVariant(*made, isLeft);
    const float s = road::ViewportScale();
    float h = 0.0f, p = 0.0f;
    if (const auto* renderer = made->GetComponent<zx::SpriteRenderer>();
        renderer && renderer->sprite()) {
        h = static_cast<float>(renderer->sprite()->pixelHeight());
        p = renderer->sprite()->pixelsPerUnit();
    } else if (const auto* size = made->GetComponent<ChunkPrefabSizeCalculator>()) {
        // Neighbouring sprites overlap by 50 pixels; such a chunk has its origin in its middle.
        h = size->GetLength() - 50.0f;
        p = size->GetPPI();
        if (p > 0.0f)
            made->transform().Translate({0.0f, h * 0.5f * s / p, 0.0f});
    }
    if (h <= 0.0f || p <= 0.0f) {
        zx::Log::Error(zx::Format("Lane bank chunk \"{0}\" has no length", made->name));
        return made;
    }
    // Pixels become world units: 1000 pixels at 100 per unit and a scale of 1.2 add 12. A chunk
    // measured by its size calculator needs a length of 1050 for the same 12, and was raised by 6
    // above.
    totalGeneratedLength += h * s / p;
    return made;
}

}  // namespace Zandrix

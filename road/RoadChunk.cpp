/*
 * Measures road chunks and fills them with props. When a chunk is enabled it clears its props
 * holder, spawns new props at randomly drawn points on each side, and then has SortProps set their
 * drawing order. Lengths come from sprite heights, and the sprite table lets Road ask for a
 * template's length before a chunk is made. The helpers at the end total sprite heights and mark
 * spawn points with their side and kind.
 */
#include "road/RoadChunk.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxShape.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/ProcessStatics.h"
#include "road/RoadServices.h"

namespace Zandrix {

namespace {

struct ChunkTemplateSprites {
    std::map<std::string, std::function<const zx::Sprite*()>, std::less<>> byName;
};

}  // namespace

void RoadChunk::RegisterTemplateSprite(zx::Engine& engine, std::string name,
                                       std::function<const zx::Sprite*()> sprite) {
    ProcessStatics::Of(engine).Slot<ChunkTemplateSprites>().byName[std::move(name)] =
        std::move(sprite);
}

// An unknown name or an empty callback gives null, which LengthOf turns into 0; Road then measures
// the first chunk it makes.
const zx::Sprite* RoadChunk::TemplateSprite(std::string_view name) {
    const auto& table = ProcessStatics::Get<ChunkTemplateSprites>().byName;
    auto it = table.find(name);
    return it != table.end() && it->second ? it->second() : nullptr;
}

// A sprite 1000 pixels high at 100 pixels per unit and a viewport scale of 1 gives 10 units. The
// early 0 also avoids a division by zero and is what Road treats as having no length.
float RoadChunk::LengthOf(const zx::Sprite* sprite) {
    if (!sprite || sprite->pixelsPerUnit() <= 0.0f)
        return 0.0f;
    return sprite->pixelHeight() * road::ViewportScale() / sprite->pixelsPerUnit();
}

float RoadChunk::Length() const {
    return LengthOf(RoadChunkSprite);
}

void RoadChunk::OnEnabled() {
    zx::GameObject* holder = PropsHolder.Get();
    if (!holder)
        return;
    // Walks a copy of the child list, so destroying the children cannot disturb the iteration.
    const std::vector<zx::Transform*> old = holder->transform().children();
    for (zx::Transform* child : old)
        zx::Destroy(child->gameObject());

    // Drawn once and used for each side. A fractional count rounds up: 2.4 lets i run through 0, 1
    // and 2, giving three props if the points suffice.
    const float count = zx::Random::Range(MinProps, MaxProps);
    for (const auto& [side, thinHolder] : ThinPropsSpawnPositions) {
        std::vector<zx::GameObject*> thin, wide;
        if (zx::GameObject* t = thinHolder.Get())
            thin = road::CollectPropSpawnPoints(*t);
        auto wideIt = WidePropsSpawnPositions.find(side);
        if (wideIt != WidePropsSpawnPositions.end() && wideIt->second)
            wide = road::CollectPropSpawnPoints(*wideIt->second.Get());
        for (int i = 0; static_cast<float>(i) < count; ++i) {
            const bool takeThin = zx::Random::value() < 0.75f;
            std::vector<zx::GameObject*>* points = takeThin ? &thin : &wide;
            // Kind 0 is thin and 1 is wide, the same numbers that ChunkSetter writes into the
            // markers.
            int type = takeThin ? 0 : 1;
            // A side that ran out of the drawn kind takes the other kind; with neither left the
            // side is full.
            if (points->empty()) {
                points = takeThin ? &wide : &thin;
                type = 1 - type;
            }
            if (points->empty())
                break;
            const int index = zx::Random::Range(0, static_cast<int>(points->size()));
            road::PropSpawnerSpawnProp(*(*points)[index], *holder, type);
            // Removing the point keeps a second prop from landing on it.
            points->erase(points->begin() + index);
        }
    }
    SortProps();
}

// The highest prop comes first and gets the lowest order, so props at y 9, 5 and 1 receive 3, 4
// and 5. One without a renderer still uses up its number, leaving a gap.
void RoadChunk::SortProps() {
    zx::GameObject* holder = PropsHolder.Get();
    if (!holder)
        return;
    std::vector<zx::Transform*> props = holder->transform().children();
    std::stable_sort(props.begin(), props.end(), [](zx::Transform* a, zx::Transform* b) {
        return a->position().y > b->position().y;
    });
    for (size_t i = 0; i < props.size(); ++i) {
        auto* renderer = props[i]->gameObject().GetComponent<zx::SpriteRenderer>();
        if (!renderer) {
            zx::Log::Warning("Prop with missing renderer");
            continue;
        }
        renderer->sortingOrder = static_cast<int>(i) + 3;
    }
}

void RoadChunk::OnTriggerEnter(zx::BoxShape& other) {
    if (IsLaneBankChunk && other.CompareTag("RoadProp"))
        zx::Destroy(other.gameObject());
}

// The total is in pixels, not world units; empty references and renderers without a sprite add
// nothing.
float ChunkPrefabSizeCalculator::GetLength() const {
    float sum = 0.0f;
    for (const auto& r : Renderers)
        if (r && r->sprite())
            sum += static_cast<float>(r->sprite()->pixelHeight());
    return sum;
}

float ChunkPrefabSizeCalculator::GetPPI() const {
    if (!Renderers.empty() && Renderers.front() && Renderers.front()->sprite())
        return Renderers.front()->sprite()->pixelsPerUnit();
    return 100.0f;
}

void ChunkSetter::SetChunks() {
    for (const auto& chunkRef : Chunks) {
        RoadChunk* chunk = chunkRef.Get();
        if (!chunk)
            continue;
        // Sides come from the thin map, as they do in OnEnabled, so a wide holder is reached only
        // when its side also has a thin entry.
        for (const auto& [side, thinHolder] : chunk->ThinPropsSpawnPositions) {
            if (zx::GameObject* t = thinHolder.Get())
                for (zx::Transform* child : t->transform().children())
                    if (!road::SetPropSpawnMarker(child->gameObject(), static_cast<int>(side), 0))
                        zx::Log::Error("crap " + child->gameObject().name);
            auto wideIt = chunk->WidePropsSpawnPositions.find(side);
            if (wideIt == chunk->WidePropsSpawnPositions.end() || !wideIt->second)
                continue;
            for (zx::Transform* child : wideIt->second->transform().children())
                if (!road::SetPropSpawnMarker(child->gameObject(), static_cast<int>(side), 1))
                    zx::Log::Error("crap");
        }
    }
}

}  // namespace Zandrix

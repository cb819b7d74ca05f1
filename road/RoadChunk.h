#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zx {
class Engine;
class Sprite;
class SpriteRenderer;
}  // namespace zx

namespace Zandrix {

/// A roadside.
enum class Side : int { Left = 0, Right = 1 };

/// One tile of road (ordinary, special such as the diner and the shed, or a lane-bank piece).
/// When it is laid it fills its roadsides with props on its spawn points.
class RoadChunk : public zx::Component {
public:
    /// The chunk belongs to a side-road lane bank: props tagged "RoadProp" entering its trigger
    /// are destroyed, so they do not stand on the island.
    bool IsLaneBankChunk = false;
    /// Its pixel height and pixels per unit give the chunk's length.
    const zx::Sprite* RoadChunkSprite = nullptr;
    /// Parent of the props placed on the chunk.
    zx::Ref<zx::GameObject> PropsHolder;
    /// Range of the number of props per roadside.
    float MinProps = 0.0f;
    float MaxProps = 0.0f;
    /// Per roadside, the holder of the thin and of the wide prop spawn points.
    std::map<Side, zx::Ref<zx::GameObject>> ThinPropsSpawnPositions;
    std::map<Side, zx::Ref<zx::GameObject>> WidePropsSpawnPositions;

    /// Length of the chunk in the road's units: sprite pixel height x the viewport scale / the
    /// sprite's pixels per unit (0 without a sprite).
    float Length() const;
    /// Length of a sprite laid as a chunk.
    static float LengthOf(const zx::Sprite* sprite);

    /// Records how to find the RoadChunkSprite of a chunk template, so that the road and the
    /// lane banks can measure a template without making it. Called when the templates are
    /// registered; the sprite itself is asked for at the first measure (pictures are made on
    /// first use).
    static void RegisterTemplateSprite(zx::Engine& engine, std::string name,
                                       std::function<const zx::Sprite*()> sprite);
    /// The recorded sprite of a chunk template, or null.
    static const zx::Sprite* TemplateSprite(std::string_view name);

    /// Fills the chunk with props (once: a chunk is enabled when it is laid).
    void OnEnabled() override;
    void OnTriggerEnter(zx::BoxShape& other) override;

    /// Sorts the props by height: the i-th from the top draws at order i + 3.
    void SortProps();
};

/// On a chunk template made of several sprites: measures them together.
class ChunkPrefabSizeCalculator : public zx::Component {
public:
    /// The sprite renderers that make up the chunk.
    std::vector<zx::Ref<zx::SpriteRenderer>> Renderers;

    /// Sum of the pixel heights of their sprites.
    float GetLength() const;
    /// Pixels per unit of the first one's sprite (100 without one).
    float GetPPI() const;
};

/// Editor-time tool: writes side and kind into the prop spawn markers of chunk templates.
class ChunkSetter : public zx::Component {
public:
    std::vector<zx::Ref<RoadChunk>> Chunks;

    /// For each chunk and side, marks the direct children of the thin holder Thin and of the
    /// wide holder Wide, with that side; a child without a marker logs "crap".
    void SetChunks();
};

}  // namespace Zandrix

#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "screen/IBombsCounter.h"

namespace Zandrix {

/// The bomb counter that rides under the player's car: a row (or an arc) of slots, one per
/// bomb the car can carry, the full ones at the highest indices.
class ContextualBombCounter : public zx::Component, public IBombsCounter {
public:
    /// Templates of a full slot, of a full slot while the super bomb is chosen, of an empty one.
    std::string FullSlotPrefab;
    std::string SuperbombSlotPrefab;
    std::string EmptySlotPrefab;
    /// The arc's span, degrees: (n - 1) x DistanceBetweenSlots (set by Show).
    float arcAngle = 0.0f;
    /// Radius of the arc, canvas pixels.
    float ArcRadius = 0.0f;
    /// Canvas pixels between slots in a row, degrees on an arc.
    float DistanceBetweenSlots = 0.0f;
    /// The slots; in a row index 0 is leftmost, on the arc rightmost.
    std::vector<zx::Ref<zx::GameObject>> BombArray;
    /// The slots stand on an arc rising to both sides instead of in a row.
    bool PositionInCircle = false;

    /// Rebuilds the slots from the car's capacity and count.
    void Show() override;
    /// SetActive(false).
    void Hide() override;
    /// Slot n - a becomes full.
    void AddBomb() override;
    /// Slot n - a - 1 becomes empty.
    void RemoveBomb() override;
    bool HasBombs() const override;
    bool HasReachedCap() const override;
    /// The object's active state; an error while switching is logged and the counter goes on.
    void SetActive(bool isActive) override;
    bool IsActive() const override;
    void DeleteAllBombSlots() override;
    /// Pulses the counter (its GrowAndShrinkUIElement) while it has slots, and stops it.
    void CallAttentionToBombs() override;
    void StopCallAttentionToBombs() override;
    /// Off and rebuilt, so that a change of the super-bomb choice shows at once.
    void Reload();

    /// Slot i, full or empty, of a counter whose last index is last.
    void CreateBombSlot(bool full, int i, int last);
    /// A point of the arc increment degrees from its right end, canvas pixels.
    zx::Vec2 PositionInArc(float radius, float increment) const;
};

}  // namespace Zandrix

#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "screen/Gauge.h"
#include "screen/IBombsCounter.h"

namespace Zandrix {

class BombMarker;

/// The bomb bar of the driving screen: one marker per bomb the car can carry, filled from the
/// first marker on.
class BombsGauge : public Gauge, public IBombsCounter {
public:
    /// Width one more marker adds to the bar, canvas pixels.
    int MarkerWidth = 0;
    /// The object whose children are the markers; it lines them up.
    zx::Ref<zx::GameObject> MarkerLayout;
    /// Template of one marker.
    std::string BombUIMarkerPrefab;

    /// Rebuilds the markers from the car's capacity and count (the argument is not used).
    void Show(int vehicleBombs);
    /// Gauge::Show, then n markers showing a bomb, then n - a of them emptied from the end.
    void Show() override;
    /// Gauge::Hide and deletes every marker.
    void Hide() override;
    /// The first marker without a bomb shows one.
    void AddBomb() override;
    /// The last marker with a bomb shows its socket.
    void RemoveBomb() override;
    bool HasBombs() const override;
    bool HasReachedCap() const override;
    void SetActive(bool isActive) override;
    bool IsActive() const override;
    void DeleteAllBombSlots() override;
    /// The bar has no pulse: both throw std::logic_error (not implemented).
    void CallAttentionToBombs() override;
    void StopCallAttentionToBombs() override;

    /// The markers in child order.
    std::vector<BombMarker*> Markers() const;
};

}  // namespace Zandrix

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "screen/ApproachingIndicatorType.h"
#include "screen/HeatLevelUIIndicator.h"
#include "screen/UIApproachingIndicator.h"

namespace Zandrix {

/// Holder of the driving screen's hazard signs and of the heat-level banner, which share one
/// screen slot: one of them at a time, in the order they were asked for.
class UIApproachingIndicatorOverseer : public zx::Component {
public:
    zx::Ref<UIApproachingIndicator> ChickenSignIndicator;
    zx::Ref<UIApproachingIndicator> GasSignIndicator;
    zx::Ref<UIApproachingIndicator> TrainSignIndicator;
    zx::Ref<UIApproachingIndicator> PoliceBlockadeIndicator;
    zx::Ref<HeatLevelUIIndicator> HeatLevelIndicator;

    /// Whether any of the four signs and the banner other than except is showing (requested
    /// and not yet slid out). An unknown except throws std::out_of_range.
    bool AreThereVisibleIndicators(ApproachingIndicatorType except) const;
    /// Whether another sign or the banner that was asked for before order is still showing:
    /// the asker waits for those only, so requests close together never wait for each other.
    bool IsSlotTakenBefore(ApproachingIndicatorType asker, long long order) const;
    /// The order of a new request, 1 and up.
    long long NextRequestOrder() { return ++requests_; }

    /// Cancels every sign, then the banner (the run ended).
    void ResetAll();

private:
    long long requests_ = 0;
};

}  // namespace Zandrix

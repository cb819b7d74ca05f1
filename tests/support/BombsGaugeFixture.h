#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "scenes/DrivingWidgets.h"
#include "screen/BombMarker.h"
#include "screen/BombsGauge.h"

namespace zxtest {

/// A bomb bar with the scene's marker template and a marker layout, not yet shown.
inline Zandrix::BombsGauge& MakeBombsGauge(zx::Engine& engine) {
    Zandrix::RegisterDrivingWidgetTemplates(engine);
    zx::GameObject& o = engine.CreateObject("BombsGauge");
    o.AddComponent<zx::RectTransform>();
    auto& gauge = o.AddComponent<Zandrix::BombsGauge>();
    zx::GameObject& layout = engine.CreateObject("MarkerLayout");
    layout.transform().SetParent(&o.transform(), false);
    layout.AddComponent<zx::RectTransform>();
    gauge.MarkerLayout = &layout;
    gauge.BombUIMarkerPrefab = Zandrix::DrivingWidgetTemplates::BombMarker;
    return gauge;
}

/// Markers of the bar that show a bomb.
inline int BombsShown(const Zandrix::BombsGauge& gauge) {
    int n = 0;
    for (const Zandrix::BombMarker* marker : gauge.Markers())
        n += marker->IsShowingBomb() ? 1 : 0;
    return n;
}

}  // namespace zxtest

#pragma once

#include "engine/core/Engine.h"

namespace Zandrix {

class BombsGauge;
class ContextualBombCounter;
class GameplayMessages;
class HPGauge;
class TouchAreaIndicator;
class DamageTextDispatcher;
class UIApproachingIndicatorOverseer;

/// Template names of the bomb widgets' slots.
struct DrivingWidgetTemplates {
    static constexpr const char* BombMarker = "BombUIMarker";
    static constexpr const char* FullSlot = "ContextualBombFullSlot";
    static constexpr const char* SuperbombSlot = "ContextualBombSuperbombSlot";
    static constexpr const char* EmptySlot = "ContextualBombEmptySlot";
};

/// Registers the bomb bar's marker and the near-car counter's three slot templates.
void RegisterDrivingWidgetTemplates(zx::Engine& engine);

/// The health bar at the top of the panel: an icon, the socket bar and the fill over it.
HPGauge& BuildHPGauge(zx::Engine& engine, zx::GameObject& panel);
/// The bomb bar under the health bar: an icon and a row of markers.
BombsGauge& BuildBombsGauge(zx::Engine& engine, zx::GameObject& panel);
/// The near-car bomb counter on an arc under the car, inside a wrapper that follows the car.
ContextualBombCounter& BuildContextualBombCounter(zx::Engine& engine, zx::GameObject& panel);

/// The sign holder with the four hazard signs, which slide through one slot in the upper
/// part of the screen; the heat banner is added by its own builder.
UIApproachingIndicatorOverseer& BuildHazardSigns(zx::Engine& engine, zx::GameObject& panel);

/// The three hint boxes over the road: a dark box with a white text each, all off at first.
GameplayMessages& BuildGameplayMessages(zx::Engine& engine, zx::GameObject& panel);

/// The touch-area hints on the touch-area object: the thumb, slow-motion and bomb-area hints,
/// all off at first.
TouchAreaIndicator& AddTouchAreaHints(zx::Engine& engine, zx::GameObject& touchArea);
/// The pool of three damage labels rising in red over the road.
DamageTextDispatcher& BuildDamageTexts(zx::Engine& engine, zx::GameObject& panel);

}  // namespace Zandrix

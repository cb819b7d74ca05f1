#pragma once

#include <string_view>

#include "engine/core/Engine.h"

namespace Zandrix {

/// Names of the pick-up templates.
namespace PickupTemplateNames {
inline constexpr std::string_view Coin = "Coin";
inline constexpr std::string_view Bomb = "Bomb";
inline constexpr std::string_view Briefcase = "Briefcase";
}  // namespace PickupTemplateNames

/// Registers the coin (tagged "Coin"), bomb (tagged "Bomb") and briefcase (untagged, so the car
/// pays it once as a briefcase and never again as a coin) pick-ups: the game's sprite scaled to
/// the world, a trigger box over it and a kinematic body, so that its trigger also meets walls
/// that have none.
void RegisterPickupTemplates(zx::Engine& engine);

}  // namespace Zandrix

#pragma once

#include "engine/core/Engine.h"

namespace Zandrix {

class DrivingSceneCanvasController;

/// Template name of one pregame powerup button.
inline constexpr const char* kPregamePowerupButtonTemplate = "Pregame Powerup Button";

/// Registers the pregame powerup button's template: the glow, the box, the icon, the padlock,
/// the charges and timer texts, and the fade of them all.
void RegisterPowerupButtonTemplate(zx::Engine& engine);

/// Fills the driving screen's pregame row on its object (a centred row of buttons, scaled to
/// the screen) and its map of the five kinds' pictures.
void BuildPregamePowerupPanel(zx::Engine& engine, DrivingSceneCanvasController& screen,
                              zx::GameObject& row);

}  // namespace Zandrix

#pragma once

#include "engine/core/Engine.h"

namespace Zandrix {

class DrivingSceneCanvasController;

/// The prompt box over the road, its text with a pulse, the finger-back box, the two arrows and
/// the pulses on the health bar and the near-car bomb counter, bound to the driving screen.
void BuildTutorialPrompts(zx::Engine& engine, zx::GameObject& panel,
                          DrivingSceneCanvasController& screen);
/// The scene's tutorial: an 8 s threshold for slow stages, 3 cars hit for the side-hit stage,
/// and, while the tutorial runs, the opening in which the car rolls to its place.
void BuildTutorial(zx::Engine& engine);

}  // namespace Zandrix

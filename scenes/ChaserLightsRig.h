#pragma once

#include "engine/core/Engine.h"

namespace Zandrix {

class ChaserLights;

/// Puts a red light on the left and a blue one on the right of a chaser's roof, drawn over
/// its body, with the ChaserLights that blink them. The right light starts off, so the two
/// sides alternate.
ChaserLights& AddChaserLights(zx::Engine& engine, zx::GameObject& vehicle);

}  // namespace Zandrix

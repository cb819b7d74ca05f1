#pragma once

namespace zx {
class Engine;
class GameObject;
}  // namespace zx

namespace Zandrix {

class DrivingSceneCanvasController;

/// The continue offer with its countdown, the ad-not-available box and the end-of-run panel
/// under the driving screen's main panel, wired to the screen.
void BuildEndOfRunInterface(zx::Engine& engine, zx::GameObject& panel,
                            DrivingSceneCanvasController& screen);

}  // namespace Zandrix

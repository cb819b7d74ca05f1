#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "frame/GameObjectSingleton.h"
#include "frame/SceneHandle.h"

namespace Zandrix {

class RavavCanvas;

/// The tip overlay before a scene switch: the character canvas with its loading mark and a
/// random tip, held for some real seconds (also while the game is slowed or paused), then the
/// switch. A process-wide manager from a start-up template; each overlay is a copy of the
/// canvas in the current scene and goes with it.
class LoadingScreen : public GameObjectSingleton<LoadingScreen> {
public:
    /// The log line of every overlay.
    static constexpr const char* kLoadTip = "LoadTip";
    /// The text of the canvas's tap hint, which an overlay removes.
    static constexpr const char* kTapToContinue = "Tap to continue";

    // Set in the editor.
    /// The tips, one shown per overlay; at least one.
    std::vector<std::string> TipsContent;
    /// Template of the character canvas (a RavavCanvas).
    std::string RavavCanvasGameObject;
    /// Played when an overlay shows, unless in overlay mode.
    std::shared_ptr<const zx::AudioClip> Clip;

    /// The canvas copy of the current overlay.
    zx::Ref<RavavCanvas> ravavCanvas;

    /// Shows the overlay (time scale 1) and runs after once timeToWait real seconds have
    /// passed. overlayMode draws the canvas above everything and keeps it silent.
    void LoadTip(std::function<void()> after, float timeToWait, bool overlayMode);
    /// Time scale 1, then the overlay, then the switch to the scene through its loader.
    void LoadScene(SceneHandle sceneHandle, float timeToWait, bool overlayMode);
    /// The overlay, then the driving scene.
    void LoadMainScreen(float timeToWait);
    /// The overlay, then "start" by name.
    void LoadHomeScreen(float timeToWait);

    void OnCreate() override;

private:
    void PlayClip(bool overlayMode);
};

}  // namespace Zandrix

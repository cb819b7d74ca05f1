#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "progression/StripeButton.h"

namespace zx {
class Button;
}

namespace Zandrix {

/// The settings scene: the player's music, sound-effect and vibration switches (written
/// through to the preferences at each tap, read by the driving scene's audio when it starts),
/// the tutorial replay, the credits and the way back to the scene that opened it.
class SettingsSceneCanvasController : public zx::Component {
public:
    // Set in the editor.
    StripeButton MusicButton;
    StripeButton SoundEffectsButton;
    StripeButton VibrationButton;
    StripeButton TutorialButton;
    /// The menu music, playing while active.
    zx::Ref<zx::GameObject> MenuMusic;
    zx::Ref<zx::Button> CreditsButton;
    /// The credits page and the switches page.
    zx::Ref<zx::GameObject> CreditsPanel;
    zx::Ref<zx::GameObject> MainPanel;

    /// The music switch: off stores 0 and stops the menu music; on plays it and stores 1.
    void musicButton();
    /// Flips the sound-effects switch and stores it.
    void SFXButton();
    /// Flips the vibration switch and stores it.
    void vibrationButton();
    /// Story mode, the tutorial unfinished, and the driving scene at once.
    void tutorialButton();
    /// Closes the credits, else goes back to the scene stored under "lastScene" ("start" when
    /// it names no scene).
    void backButton();
    /// Shows the credits.
    void CreditsHandler();

    /// Each switch from the stored state (on when absent or 1).
    void populateMusicButton();
    void populateEffectsButton();
    void populateVibrationButton();
    /// The tutorial switch on when the tutorial is finished.
    void populateTutorialButton();

    /// The title of the message box that tells a mail's result (iOS).
    static constexpr const char* kMailBoxTitle = "Posting example";

    void OnCreate() override;
    void OnStart() override;
    void OnDestroyed() override;

private:
    static void Flip(StripeButton& button, std::string_view key);

    int mailListener_ = 0;
};

}  // namespace Zandrix

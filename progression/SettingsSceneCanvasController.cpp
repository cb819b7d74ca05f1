/*
 * Runs the settings switches, the credits page and the way out of the scene. A switch's state
 * lives twice, in its off mark and in the preferences: OnStart copies the stored values to the
 * marks, and each tap on music, effects or vibration changes both. Taps read the mark, not the
 * preference, so the marks must be populated before the first tap. On iOS a mail listener lives
 * from OnStart to OnDestroyed.
 */
#include "progression/SettingsSceneCanvasController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "frame/GameManager.h"
#include "frame/Preferences.h"
#include "frame/SceneHandle.h"

namespace Zandrix {
namespace {

using Keys = Preferences::Keys;

bool StoredOn(std::string_view key) {
    // The default of true makes a switch the player has never touched read as on.
    return Preferences::GetBool(key, true);
}

}  // namespace

void SettingsSceneCanvasController::OnCreate() {
    if (CreditsButton)
        CreditsButton->onClick.AddListener(*this, [this] { CreditsHandler(); });
}

void SettingsSceneCanvasController::OnStart() {
    // This only switches the music on; when it is stored as off, the object keeps the state the
    // scene gave it.
    if (StoredOn(Keys::IsMusicActive) && MenuMusic)
        MenuMusic->SetActive(true);
    populateMusicButton();
    populateEffectsButton();
    populateVibrationButton();
    zx::Services& services = zx::Services::Current();
    if (services.platform() == zx::PlatformIdentity::IOS)
        mailListener_ = services.mail().Add([&services](bool sent) {
            services.games().ShowMessageBox(kMailBoxTitle, sent ? "Mail Sent" : "Mail Failed :(");
        });
}

void SettingsSceneCanvasController::OnDestroyed() {
    // Zero stands for no listener, as on platforms other than iOS, where OnStart adds none.
    // Resetting the id afterwards keeps a second call from removing it twice.
    if (mailListener_ != 0)
        zx::Services::Current().mail().Remove(mailListener_);
    mailListener_ = 0;
}

void SettingsSceneCanvasController::populateMusicButton() {
    MusicButton.SetState(StoredOn(Keys::IsMusicActive));
}

void SettingsSceneCanvasController::populateEffectsButton() {
    SoundEffectsButton.SetState(StoredOn(Keys::IsSFXActive));
}

void SettingsSceneCanvasController::populateVibrationButton() {
    VibrationButton.SetState(StoredOn(Keys::IsVibrationActive));
}

void SettingsSceneCanvasController::populateTutorialButton() {
    TutorialButton.SetState(Preferences::IsTutorialFinished());
}

void SettingsSceneCanvasController::musicButton() {
    // Both branches keep three things in step: the mark, the stored value and the menu music
    // object.
    if (MusicButton.IsActive()) {
        MusicButton.SetState(false);
        Preferences::SetBool(Keys::IsMusicActive, false);
        if (MenuMusic)
            MenuMusic->SetActive(false);
    } else {
        if (MenuMusic)
            MenuMusic->SetActive(true);
        MusicButton.SetState(true);
        Preferences::SetBool(Keys::IsMusicActive, true);
    }
}

// Inverts what the mark shows and stores that same value, so mark and preference agree after the
// tap even if they differed before.
void SettingsSceneCanvasController::Flip(StripeButton& button, std::string_view key) {
    const bool on = !button.IsActive();
    button.SetState(on);
    Preferences::SetBool(key, on);
}

void SettingsSceneCanvasController::SFXButton() {
    Flip(SoundEffectsButton, Keys::IsSFXActive);
}

void SettingsSceneCanvasController::vibrationButton() {
    Flip(VibrationButton, Keys::IsVibrationActive);
}

void SettingsSceneCanvasController::tutorialButton() {
    GameplayMode& mode = GameManager::Mode();
    // Clears the Arcade bit and sets StoryMode, leaving the other mode bits alone. mode is a
    // reference, so this changes the game manager's own value.
    mode = (mode & ~GameplayMode::Arcade) | GameplayMode::StoryMode;
    // Mode and tutorial flag are both set before the load, so the driving scene finds them when it
    // starts.
    Preferences::SetIsTutorialFinished(false);
    gameObject().engine().LoadScene(SceneNameOf(SceneHandle::Driving));
}

void SettingsSceneCanvasController::CreditsHandler() {
    if (MainPanel)
        MainPanel->SetActive(false);
    if (CreditsPanel)
        CreditsPanel->SetActive(true);
}

void SettingsSceneCanvasController::backButton() {
    // Back works in two levels: with the credits open it only returns to the switches, and the
    // next press leaves the scene.
    if (CreditsPanel && CreditsPanel->activeSelf()) {
        CreditsPanel->SetActive(false);
        if (MainPanel)
            MainPanel->SetActive(true);
        return;
    }
    zx::Engine& engine = gameObject().engine();
    std::string last = Preferences::GetString(Keys::LastScene);
    // The name comes from storage and may match no scene of this engine; home is then loaded
    // instead, so the player is not stuck in the settings.
    if (!engine.HasScene(last)) {
        zx::Log::Error("Settings opened from an unknown scene \"" + last + "\": going home");
        last = SceneNameOf(SceneHandle::Home);
    }
    engine.LoadScene(last);
}

}  // namespace Zandrix

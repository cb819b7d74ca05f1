/*
 * Builds the powerup buttons shown before a run and keeps the player's choice. Show walks the
 * compendium's powerups, gives each button its state and starts a countdown for a free use. A
 * click toggles a usable powerup, updating its Active flag and the ActivePowerups list, or opens a
 * popup to buy or unlock it; then the compendium is saved. Hide drops the buttons, Reload rebuilds
 * them, and FadeOut puts off Hide until the buttons have had time to fade.
 */
#include "screen/PregamePowerupPanel.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "frame/Audio.h"
#include "frame/FadeGraphics.h"
#include "frame/StringFormattingHelper.h"
#include "progression/BuyMorePowerupsPopup.h"
#include "progression/JobManager.h"
#include "progression/Popup.h"
#include "progression/PowerupCompendium.h"
#include "progression/UnlockPowerupPopup.h"
#include "screen/ContextualBombCounter.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/PowerupIconSpriteHolder.h"
#include "screen/PregamePowerupButton.h"

namespace Zandrix {
namespace {

std::shared_ptr<PowerupCompendium> Compendium() {
    return Cache::Instance().PowerupCompendium();
}

bool Usable(const Powerup& p) {
    return p.Charges > 0 || p.HasInfiniteCharges();
}

// Compares object identity, not the kind or the name.
bool Holds(const std::vector<std::shared_ptr<Powerup>>& list, const Powerup* p) {
    return std::any_of(list.begin(), list.end(), [p](const auto& q) { return q.get() == p; });
}

}  // namespace

void PregamePowerupPanel::OnCreate() {
    const zx::Camera* camera = zx::Camera::main();
    const float aspect = camera ? camera->aspect() : 9.0f / 16.0f;
    // Grows linearly with the aspect: 9:16 gives (0.5625 - 0.75) * 1.06667 + 1.2, about 1.0, and
    // 3:4 gives 1.2. Without a camera 9:16 is assumed.
    const float scale = (aspect - 0.75f) * 1.06667f + 1.2f;
    transform().SetLocalScale({scale, scale, 1.0f});
}

void PregamePowerupPanel::OnAppPause(bool paused) {
    if (paused) {
        // Stops the countdowns and a pending hide. A rebuild on return starts the countdowns
        // afresh from the expiry date, so time spent in the background counts.
        StopAllRoutines();
        return;
    }
    if (!isShowing)
        return;
    // A fade that had begun was on its way to the hide that the background stopped: rebuilding
    // now would leave the panel up all run, holding back the end of the pregame.
    if (fadingOut)
        Hide();
    else
        Reload();
}

// Null without the driving screen, its holder or an entry for the kind; Show then leaves the icons
// unset. The pointer leads into the holder's map, so it must not outlive that entry.
const PowerupSprites* PregamePowerupPanel::SpritesOf(const Powerup& powerup) const {
    DrivingSceneCanvasController* screen = DrivingSceneCanvasController::Instance();
    if (screen && screen->PowerupIconSpriteHolder) {
        const auto& map = screen->PowerupIconSpriteHolder->PowerupTypeToSprites;
        if (auto it = map.find(powerup.Type()); it != map.end())
            return &it->second;
    }
    zx::Log::Error("No powerup pictures for " + powerup.Name);
    return nullptr;
}

void PregamePowerupPanel::Show() {
    if (JobManager* jobs = JobManager::ExistingInstance())
        jobs->UpdatePowerupsBasedOnJob();
    // Hide clears isShowing, so it has to run before the flag is set.
    Hide();
    isShowing = true;
    fadingOut = false;
    gameObject().SetActive(true);

    const std::shared_ptr<PowerupCompendium> compendium = Compendium();
    const PowerupCompendium::PowerupList powerups = *compendium->Powerups;
    for (size_t i = 0; i < powerups.size(); ++i) {
        const std::shared_ptr<Powerup>& p = powerups[i];
        zx::GameObject* copy = zx::Instantiate(PregamePowerupButtonTemplate, &transform());
        PregamePowerupButton* button = copy ? copy->GetComponent<PregamePowerupButton>() : nullptr;
        if (!p || !button) {
            zx::Log::Error("Could not build the button of powerup " + std::to_string(i));
            if (copy)
                zx::Destroy(*copy);
            continue;
        }
        // Free use turns the powerup on at every rebuild, even if it was off. A powerup marked
        // active without charges or free use is turned off, and the result is written back to
        // Active.
        const bool active = (p->Active && p->Charges > 0) || p->HasInfiniteCharges();
        if (active) {
            button->SetActive();
            p->Active = true;
        } else {
            p->Active = false;
            if (p->IsUnlocked)
                button->SetInactive();
            else
                button->SetLocked();
        }
        if (const PowerupSprites* sprites = SpritesOf(*p))
            button->SetIcons(sprites->On, sprites->Off, sprites->Locked);
        // An active powerup shows the charge in use as already taken: 3 charges read 2, and
        // switching it off brings back the 3. Charges itself is not changed.
        button->SetCharges(active ? p->Charges - 1 : p->Charges);
        PregamePowerupButtons.emplace_back(button);
        // ActivePowerups outlives the buttons, so a rebuild must not add the same powerup twice.
        if (!Holds(ActivePowerups, p.get()) && p->Active && Usable(*p))
            ActivePowerups.push_back(p);
        const int index = static_cast<int>(i);
        button->SetClickEvent([this, index] { PregamePowerupButtonClick(index); });
        if (p->IsUnlocked) {
            if (p->HasInfiniteCharges()) {
                button->EnableTimedMode();
                StartRoutine(ExpiryCountdown(button, p->GetTimeLeftTillExpiryDate()));
            } else {
                button->EnableChargedMode();
            }
        }
    }
    compendium->SaveToFile();
    if (auto* counter = gameObject().engine().FindFirstOfType<ContextualBombCounter>())
        counter->Reload();
}

void PregamePowerupPanel::Hide() {
    isShowing = false;
    for (const zx::Ref<PregamePowerupButton>& button : PregamePowerupButtons)
        if (button)
            zx::Destroy(button->gameObject());
    PregamePowerupButtons.clear();
}

void PregamePowerupPanel::Reload() {
    Hide();
    // A countdown of the old buttons in its last second would otherwise end in another Reload.
    StopAllRoutines();
    Show();
}

zx::Routine PregamePowerupPanel::ExpiryCountdown(zx::Ref<PregamePowerupButton> button,
                                                 std::chrono::microseconds remaining) {
    // With 2.5 s left the text is set for 2.5, 1.5 and 0.5, then the loop ends below zero. A
    // button destroyed in the meantime ends the routine without a rebuild.
    while (remaining > std::chrono::microseconds::zero()) {
        if (!button)
            co_return;
        button->SetTimerText(StringFormattingHelper::GetTimerString(remaining, true, true));
        co_await zx::WaitRealSeconds{1.0f};
        remaining -= std::chrono::seconds(1);
    }
    // Free use is over: the powerup counts its charges again.
    if (!PregamePowerupButtons.empty())
        Reload();
}

void PregamePowerupPanel::FadeOut() {
    // A panel the pause has put away has nothing left to fade.
    if (!gameObject().activeInHierarchy()) {
        Hide();
        return;
    }
    fadingOut = true;
    float delay = 0.1f;
    for (const zx::Ref<PregamePowerupButton>& button : PregamePowerupButtons)
        if (button && button->FadeGraphics) {
            button->FadeGraphics->FadeOut();
            // The last button with a fader sets the wait: a Duration of 0.5 gives 0.6 s, so the
            // fade can finish before the buttons are destroyed.
            delay = button->FadeGraphics->Duration + 0.1f;
        }
    StartRoutine([](PregamePowerupPanel* self, float wait) -> zx::Routine {
        co_await zx::WaitSeconds{wait};
        self->Hide();
    }(this, delay));
}

void PregamePowerupPanel::PregamePowerupButtonClick(int index) {
    const std::shared_ptr<PowerupCompendium> compendium = Compendium();
    if (index < 0 || static_cast<size_t>(index) >= compendium->Powerups->size() ||
        static_cast<size_t>(index) >= PregamePowerupButtons.size())
        return;
    const std::shared_ptr<Powerup> p = (*compendium->Powerups)[static_cast<size_t>(index)];
    PregamePowerupButton* b = PregamePowerupButtons[static_cast<size_t>(index)].Get();
    if (!p || !b)
        return;
    Audio* audio = Audio::Instance();
    // The button's state decides here, not the Active flag. Under free use the shown count is left
    // alone, both on and off.
    if (b->IsActive) {
        b->Deactivate(!p->HasInfiniteCharges());
        if (audio)
            audio->PlayBoostDisabledSound();
        std::erase_if(ActivePowerups, [&p](const auto& q) { return q == p; });
        p->Active = false;
    } else if (Usable(*p)) {
        if (!Holds(ActivePowerups, p.get()))
            ActivePowerups.push_back(p);
        b->Activate(!p->HasInfiniteCharges());
        if (audio)
            audio->PlayBoostEnabledSound();
        p->Active = true;
    } else {
        if (audio)
            audio->PlayBigButtonSound();
        if (p->IsUnlocked)
            SetPopup(Zandrix::Popup::CreateBuyMorePowerupPopup(p));
        else
            SetPopup(Zandrix::Popup::CreatePayToUnlockPowerupPopup(p));
        if (Zandrix::Popup* shown = Popup())
            shown->Show();
    }
    compendium->SaveToFile();
    zx::Log::Info("Clicked " + p->Name + " powerup");
}

Zandrix::Popup* PregamePowerupPanel::Popup() const {
    return popup.Get();
}

void PregamePowerupPanel::SetPopup(Zandrix::Popup* next) {
    // Tests whether the earlier popup still exists, not whether it is active. It is closed first
    // because the reference to it is overwritten below.
    if (popup) {
        zx::Log::Error("Showing a popup while another popup is active. Disabling older popup.");
        popup->Close();
    }
    popup = next;
}

bool PregamePowerupPanel::HasActivePopup() const {
    return popup && popup->IsActive();
}

}  // namespace Zandrix

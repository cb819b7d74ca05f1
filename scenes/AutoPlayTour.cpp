/*
 * Chooses and carries out the taps that bring the automatic player from one screen to the next
 * between runs. Arrive resets the per-visit state and draws one number for the visit. Step then
 * runs each frame: it finishes a pending tap, waits out the pause, answers a popup if one is up,
 * and otherwise asks NextButton what to tap. NextButton decides from the visit number, the tap
 * count and the names already tapped, so Arrive must come before Step on a new scene.
 */
#include "scenes/AutoPlayTour.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/services/LocalVideoAds.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "frame/SceneHandle.h"
#include "progression/BuyFuelPopup.h"
#include "progression/BuyMorePowerupsPopup.h"
#include "progression/FreeFuelRefillPopup.h"
#include "progression/Fuel.h"
#include "progression/Popup.h"
#include "progression/PowerupPopup.h"
#include "progression/ShowJobUnlockedPowerupPopup.h"
#include "progression/UnlockPowerupPopup.h"

namespace Zandrix {
namespace {

using H = SceneHandle;

// What a popup is, in the tour's lines.
std::string PopupKind(const Popup& popup) {
    // AutoPlayer records its own fuel answers as "popup fuel", so this word has to stay the same
    // for both to count as one screen.
    if (dynamic_cast<const BuyFuelPopup*>(&popup) ||
        dynamic_cast<const FreeFuelRefillPopup*>(&popup))
        return "fuel";
    if (dynamic_cast<const PowerupPopup*>(&popup))
        return "powerup";
    return "other";
}

bool Shown(const zx::Engine& engine, const char* name) {
    return AutoPlayTap::Find(engine, name) != nullptr;
}

// A shown object of that name (a label or a panel), by name.
bool ObjectShown(const zx::Engine& engine, const char* name) {
    const zx::GameObject* o = engine.Find(name);
    return o && o->activeInHierarchy();
}

}  // namespace

int AutoPlayTour::Choose(const std::string& kind, int options) {
    // Returning early avoids a division by zero and leaves the turn of this kind unused.
    if (options <= 0)
        return 0;
    // A kind seen for the first time starts at turn 0. With seed 7 and 3 options the results run
    // 1, 2, 0, 1, because 7, 8 and 9 are taken modulo 3.
    const int turn = turns_[kind]++;
    return static_cast<int>((seed_ + static_cast<uint64_t>(turn)) % static_cast<uint64_t>(options));
}

std::string AutoPlayTour::Visited() const {
    std::string out;
    for (const std::string& screen : visited_)
        out += (out.empty() ? "" : ", ") + screen;
    return out;
}

bool AutoPlayTour::ClosePopup(zx::Engine& engine,
                              const std::function<void(const std::string&)>& say, bool fuelOnly) {
    // A frame that Release uses counts as acting, so no second tap starts on top of the first.
    if (tap_.Release(engine))
        return true;
    for (Popup* popup : engine.FindAllOfType<Popup>()) {
        // A popup that is already closing stays in the scene for a while; skipping it keeps it
        // from being answered twice.
        if (popup->IsClosing() || !popup->IsActive())
            continue;
        // The popup's own button where it has one, as a player answers it.
        const zx::Button* button = nullptr;
        const char* answer = "closed";
        if (const auto* unlocked = dynamic_cast<const ShowJobUnlockedPowerupPopup*>(popup)) {
            button = unlocked->TryOutPowerup.Get();
            answer = "try it out";
        } else if (const auto* unlock = dynamic_cast<const UnlockPowerupPopup*>(popup)) {
            button = unlock->CloseButton.Get();
        } else if (const auto* more = dynamic_cast<const BuyMorePowerupsPopup*>(popup)) {
            button = more->CloseButton.Get();
        } else if (const auto* fuel = dynamic_cast<const BuyFuelPopup*>(popup)) {
            // A window's video overlay waits for a person.
            const zx::LocalVideoAds* ads = zx::Services::Current().localVideoAds();
            if (ads && !ads->presenter && ads->IsRewardedVideoAvailable()) {
                button = fuel->WatchAnAddForACannisterButton.Get();
                answer = "video for a canister";
            }
        }
        // Without a tappable button the popup is closed by a direct call further down, so the tour
        // does not wait on it.
        if (!AutoPlayTap::Tappable(button))
            button = nullptr;
        // Under fuelOnly a fuel popup has a button here only when its video can be played, so
        // other popups are passed over without being logged or recorded.
        if (fuelOnly && (!button || !dynamic_cast<const BuyFuelPopup*>(popup)))
            continue;
        const std::string kind = PopupKind(*popup);
        Visit("popup " + kind);
        say("autoplay: popup " + kind + " -> " + answer);
        if (button)
            tap_.Tap(engine, *button);
        else if (auto* fuel = dynamic_cast<BuyFuelPopup*>(popup))
            fuel->ShowPopupAgainClose();
        else if (auto* refill = dynamic_cast<FreeFuelRefillPopup*>(popup))
            refill->OnPopupClose();
        else
            popup->Close();
        return true;
    }
    return false;
}

void AutoPlayTour::Arrive(const std::string& scene) {
    Visit(scene);
    scene_ = scene;
    // The number lies in 0 to 1023 and grows by one with each visit of the same scene, wrapping to
    // 0. Each scene has its own counter through the "visit " key, so the remainders NextButton
    // takes from it alternate from visit to visit.
    visit_ = Choose("visit " + scene_, 1 << 10);
    taps_ = 0;
    played_ = false;
    tapped_.clear();
    clock_ = 0.0f;
}

void AutoPlayTour::Step(zx::Engine& engine, const std::function<void(const std::string&)>& say) {
    if (tap_.Release(engine))
        return;
    // Unscaled time keeps the taps coming when the game slows or stops its time scale.
    clock_ += zx::Time::unscaledDeltaTime();
    if (clock_ < tapPause)
        return;
    // The clock restarts before the outcome is known, so a try that finds nothing to tap also
    // waits a full tapPause before the next.
    clock_ = 0.0f;
    if (ClosePopup(engine, say))
        return;
    bool centre = false;
    const std::string name = NextButton(engine, scene_, centre);
    if (centre) {
        const zx::Input& input = engine.GetSystem<zx::Input>();
        tap_.TapAt(engine, {0.5f * static_cast<float>(input.screenWidth()),
                            0.5f * static_cast<float>(input.screenHeight())});
        ++taps_;
        return;
    }
    if (name.empty())
        return;
    // A name whose button is not found changes no counters, so the same choice is tried again
    // after the next pause.
    if (const zx::Button* button = AutoPlayTap::Find(engine, name)) {
        say("autoplay: " + scene_ + ": tap " + name);
        tap_.Tap(engine, *button);
        ++taps_;
        tapped_.insert(name);
        // Once set, this holds until the next Arrive. Fuel is checked at the moment of the tap, so
        // a tap made without it leaves the run to be tapped again.
        played_ =
            played_ || ((name == "StoryButton" || name == "ArcadeButton") && Fuel::HasEnoughFuel());
    }
}

bool AutoPlayTour::Untapped(const zx::Engine& engine, const char* name) const {
    return tapped_.count(name) == 0 && Shown(engine, name);
}

// centre is only ever set to true here, so the caller passes it in as false; when it is set, the
// returned name is empty.
std::string AutoPlayTour::NextButton(const zx::Engine& engine, const std::string& scene,
                                     bool& centre) {
    const int v = visit_;
    if (scene == SceneNameOf(H::Home)) {
        // One side screen on every other visit, then a run; a run needs fuel.
        if (taps_ == 0 && v % 2 == 0) {
            // Even visits cycle with period 8: 0 gives the settings, 2 the payment or gift, 4 the
            // locked arcade, 6 the gift. Visit 4 without a locked arcade goes on to the run.
            switch ((v / 2) % 4) {
                case 0:
                    return "SettingsButton";
                case 1:
                    return Shown(engine, "CollectPayment") ? "CollectPayment" : "GiftButton";
                case 2:
                    if (Shown(engine, "LockedArcadeButton"))
                        return "LockedArcadeButton";
                    break;
                default:
                    return "GiftButton";
            }
        }
        // Without fuel the tap meets the fuel popup; the run is tapped again once it is answered.
        if (played_)
            return {};
        // Straight to the arcade on the visits without a side screen, where it is open.
        return v % 2 == 1 && Shown(engine, "ArcadeButton") ? "ArcadeButton" : "StoryButton";
    }
    if (scene == SceneNameOf(H::Settings)) {
        static const char* const kSwitches[] = {"MusicButton", "SoundEffectsButton",
                                                "VibrationButton"};
        // One switch is tapped, then the way back: visit 4 taps kSwitches[1], and any later tap
        // goes to the back button.
        return taps_ == 0 ? kSwitches[v % 3] : "BackButton";
    }
    if (scene == SceneNameOf(H::CarStore)) {
        // Browse a car or two; a locked car shows no play, so browse on until one does.
        const int browse = 1 + v % 2;
        const char* arrow = Shown(engine, "Right Arrow") ? "Right Arrow" : "Left Arrow";
        if (taps_ < browse)
            return arrow;
        if (tapped_.count("Play Button") || tapped_.count("Back Button"))
            return {};
        // Visit 4 browses one car and goes back, since 4 % 3 is 1; visit 3 browses two and looks
        // for the play button.
        if (v % 3 == 1)
            return "Back Button";
        return Shown(engine, "Play Button") ? "Play Button" : arrow;
    }
    if (scene == SceneNameOf(H::FreeCash)) {
        if (ObjectShown(engine, "Tap To Continue")) {
            centre = true;
            return {};
        }
        // The briefcase opens once (it pays only a due gift); each button is tapped once.
        for (const char* name : {"Closed Briefcase", "Get Double Coins For Free"})
            if (Untapped(engine, name))
                return name;
        if (v % 2 == 0 && Untapped(engine, "Watch Video For Double Coins"))
            return "Watch Video For Double Coins";
        // The ways out come last, so they are reached only when no wanted reward button is left
        // untapped.
        for (const char* name : {"Maybe Later", "Play Button"})
            if (Untapped(engine, name))
                return name;
        return {};
    }
    if (scene == SceneNameOf(H::WinACar)) {
        static const char* const kCards[] = {"Left Card", "Center Card", "Right Card"};
        if (Untapped(engine, "Store Button"))
            return "Store Button";
        // One card is taken per visit; after that the empty name makes Step wait for the scene to
        // change.
        return tapped_.count(kCards[v % 3]) ? std::string() : kCards[v % 3];
    }
    if (scene == SceneNameOf(H::CardWinning)) {
        // Once the play button shows, the taps on the pile stop and it is tapped a single time.
        if (Shown(engine, "Play Button"))
            return tapped_.count("Play Button") ? std::string() : "Play Button";
        // The pile lies in the middle: a tap there takes its top card.
        centre = true;
        return {};
    }
    if (scene == SceneNameOf(H::Intro) || scene == "prize")
        centre = true;
    return {};
}

}  // namespace Zandrix

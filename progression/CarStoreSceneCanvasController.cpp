/*
 * Shows the store's cars one at a time and starts a drive, storing the shown car first if the
 * player has it. Arrow presses only queue steps; OnFrame starts the next one when none is running.
 * A step passes from Browse through HideCar, ShowCar and AnimateCar to SetCarSequence, handed on
 * by callbacks, and the last of these clears isAnimatingCar to let the following step in. A new
 * path through this chain must end there too, or browsing stops. While LoadingPanel is active,
 * browsing, back and a second share are ignored.
 */
#include "progression/CarStoreSceneCanvasController.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "frame/AsyncSceneLoaderHub.h"
#include "frame/CoroutineHelper.h"
#include "frame/Extensions.h"
#include "frame/GameManager.h"
#include "frame/LoadingScreen.h"
#include "frame/Preferences.h"
#include "progression/JobManager.h"
#include "progression/MenuWidgets.h"
#include "screen/LegacyBustedPanel.h"

namespace Zandrix {
using menu::SetShown;

namespace {

using Eq = MathUtils::Easer::Equations;

// Height of the picture at rest and during slides; only its x changes.
constexpr float kPictureY = 109.0f;
// Multiplies the picture's colours down to a dark shape for a car the player lacks.
const zx::Color kLockedTint{0.2f, 0.2f, 0.2f, 1.0f};

// Asks the job manager when there is one, and otherwise falls back on the job id kept in the
// preferences.
int CurrentJobId() {
    JobManager* jobs = JobManager::ExistingInstance();
    return jobs ? jobs->JobID() : Preferences::GetJobID();
}

}  // namespace

// A function static, so the flag outlives the scene that sets it and is still there when the
// store's controller starts. It is handed out by reference for both setting and clearing.
bool& CarStoreSceneCanvasController::ComingFromCardPickingScene() {
    static bool coming = false;
    return coming;
}

PlayableVehicleLibrary* CarStoreSceneCanvasController::Library() const {
    return GameManager::Instance().VehicleLibrary.get();
}

// Cars are compared by address, so the pointer must come from the same catalogue as the active and
// unlocked cars; a copy with equal data would count as not owned. The active car counts even when
// there is no library, and null never does.
bool CarStoreSceneCanvasController::PlayerHasVehicle(const PlayableVehicleData* vehicle) {
    if (!vehicle)
        return false;
    if (vehicle == GameManager::Instance().ActiveVehicle())
        return true;
    PlayableVehicleLibrary* library = Library();
    if (!library)
        return false;
    for (const PlayableVehicleData* owned : library->UnlockedVehicles())
        if (owned == vehicle)
            return true;
    return false;
}

void CarStoreSceneCanvasController::OnStart() {
    animationQueue.clear();
    zx::Time::SetTimeScale(1.0f);
    if (Music && menu::IsSwitchOn(Preferences::Keys::IsMusicActive))
        Music->Play();
    zx::Services::Current().analytics().DesignEvent(kEnteredStore);
    if (ShareUnlockedVehicleButton)
        ShareUnlockedVehicleButton->onClick.AddListener(
            *this, [this] { ShareUnlockedVehicleButtonHandler(); });

    PlayableVehicleLibrary* library = Library();
    if (library)
        storeVehicles = library->GetStoreVehicles();
    // Everything below indexes the list, so an empty one ends the start here, before the arrows
    // are shown.
    if (storeVehicles.empty()) {
        zx::Log::Error("The car store has no cars to show");
        return;
    }
    // Opens on the active car, or on the first entry when the active car is not in the store list.
    selectedVehicleIndex = 0;
    const PlayableVehicleData* active = GameManager::Instance().ActiveVehicle();
    for (size_t i = 0; i < storeVehicles.size(); ++i)
        if (storeVehicles[i] == active)
            selectedVehicleIndex = static_cast<int>(i);

    // Runs after the search for the active car so that a car just won takes its place as the one
    // shown. The library needs no null check here, since the list was filled from it.
    if (ComingFromCardPickingScene()) {
        vehiclesTaggedAsNew = library->GetVehiclesTaggedAsNew();
        if (!vehiclesTaggedAsNew.empty())
            for (size_t i = 0; i < storeVehicles.size(); ++i)
                if (storeVehicles[i] == vehiclesTaggedAsNew.front())
                    selectedVehicleIndex = static_cast<int>(i);
        // Cleared once used, so that the next ordinary visit opens on the active car without the
        // fanfare.
        ComingFromCardPickingScene() = false;
        if (newCarSound && menu::IsSwitchOn(Preferences::Keys::IsSFXActive))
            newCarSound->Play();
    }

    if (UICoinsText)
        UICoinsText->text = std::to_string(Preferences::GetInt(Preferences::Keys::Coins));
    SetShown(LeftArrow, true);
    SetShown(RightArrow, true);
    // The first car appears without a slide; there is no earlier picture to hide.
    ShowCar(true, storeVehicles[static_cast<size_t>(selectedVehicleIndex)], false);
}

void CarStoreSceneCanvasController::OnFrame() {
    if (!isAnimatingCar && !animationQueue.empty()) {
        // Taken out of the queue before it runs, so the queue no longer holds a step that has
        // begun.
        std::function<void()> step = std::move(animationQueue.front());
        animationQueue.pop_front();
        step();
        // The step only starts routines and returns. SetCarSequence clears the flag after several
        // waits, so setting it after the call cannot undo that clear.
        isAnimatingCar = true;
    }
    if (zx::Engine::Current().GetSystem<zx::Input>().backPressed())
        AsyncSceneLoaderHub::LoadPreviousScene();
}

// Adds to the queue without touching the index, so three quick taps play as three full steps, one
// after the other.
void CarStoreSceneCanvasController::next() {
    if (LoadingPanel && LoadingPanel->activeSelf())
        return;
    animationQueue.push_back([this] { Browse(true); });
}

void CarStoreSceneCanvasController::previous() {
    if (LoadingPanel && LoadingPanel->activeSelf())
        return;
    animationQueue.push_back([this] { Browse(false); });
}

// One step takes about 0.65 s: 0.15 for the slide out, 0.15 with the picture hidden, 0.2 for the
// slide in and three waits of 0.05 in SetCarSequence.
void CarStoreSceneCanvasController::Browse(bool forward) {
    const PlayableVehicleData* shown = storeVehicles[static_cast<size_t>(selectedVehicleIndex)];
    // The index moves in the callback, once the old car is hidden, so saveAndPlay during the slide
    // out still sees the old car.
    StartRoutine(HideCar(forward, [this, forward] {
        const int count = static_cast<int>(storeVehicles.size());
        // Wraps at both ends. With 5 cars, forward from 4 gives 5 % 5 = 0 and back from 0 gives 4
        // % 5 = 4. Adding count - 1 instead of subtracting 1 keeps the left side from going
        // negative, where % would give a negative index.
        selectedVehicleIndex = (selectedVehicleIndex + (forward ? 1 : count - 1)) % count;
        ShowCar(forward, storeVehicles[static_cast<size_t>(selectedVehicleIndex)], true);
    }));
    // Uses the car read before the index moves, so the bars shrink from the outgoing car's stats
    // while its picture slides away.
    AnimateStats(false, 0.15f, shown);
}

void CarStoreSceneCanvasController::saveAndPlay() {
    // Only an owned car is stored and driven; a locked one leaves the current car in place
    // (the back button on a locked car, or play tapped while a browse step hides it).
    const PlayableVehicleData* shown =
        storeVehicles.empty() ? nullptr : storeVehicles[static_cast<size_t>(selectedVehicleIndex)];
    // The stored id and the active car are set together so that the two agree.
    if (shown && PlayerHasVehicle(shown)) {
        Preferences::SetString(Preferences::Keys::CurrentCar, shown->id);
        GameManager::Instance().SetActiveVehicle(shown);
    }
    Preferences::Save();
    LoadingScreen::Instance().LoadMainScreen(2.0f);
}

void CarStoreSceneCanvasController::back() {
    if (LoadingPanel && LoadingPanel->activeSelf())
        return;
    saveAndPlay();
}

void CarStoreSceneCanvasController::ShareUnlockedVehicleButtonHandler() {
    // The panel doubles as the busy flag, so without one there is no sharing at all.
    if (!LoadingPanel || LoadingPanel->activeSelf())
        return;
    // Taken before the cover shows, so the picture is of the car and not of the cover.
    std::shared_ptr<zx::Texture> screenshot = LegacyBustedPanel::MakeScreenshotTexture();
    LoadingPanel->SetActive(true);
    zx::Services::Current().analytics().DesignEvent(kSharingNewCar);
    StartRoutine(LegacyBustedPanel::MakeAndShareScreenshot(
        ShareUnlockedVehicleText, std::move(screenshot), [this] {
            // The cover stays one more second after the share reports back, and browsing stays
            // blocked until it goes.
            Extensions::WaitAndDo(*this, 1.0f, [this] { LoadingPanel->SetActive(false); });
        }));
}

// The sprite, tint and size are set before the picture is switched on again, so the previous car
// is not seen in the slide in. The vehicle must not be null.
void CarStoreSceneCanvasController::ShowCar(bool comingFromTheRight,
                                            const PlayableVehicleData* vehicle,
                                            bool withAnimation) {
    if (currentCarImage) {
        if (auto* image = currentCarImage->GetComponent<zx::UIImage>()) {
            image->SetSprite(vehicle->StoreSprite);
            image->color = PlayerHasVehicle(vehicle) ? zx::Color::White() : kLockedTint;
        }
        if (auto* rect = currentCarImage->GetComponent<zx::RectTransform>())
            rect->sizeDelta = vehicle->UncompressedSpriteSize;
        currentCarImage->SetActive(true);
    }
    // Title, lock, stripe, buttons and stats wait for the end of the slide, or follow at once when
    // there is none.
    auto post = [this, vehicle] { StartRoutine(SetCarSequence(vehicle, 0.05f)); };
    if (withAnimation)
        StartRoutine(AnimateCar(comingFromTheRight, post));
    else
        post();
}

float CarStoreSceneCanvasController::ScreenWidth() const {
    return static_cast<float>(zx::Engine::Current().GetSystem<zx::Renderer>().screenWidth());
}

void CarStoreSceneCanvasController::SetPictureX(float x) {
    if (CarImageRect)
        CarImageRect->anchoredPosition = {x, kPictureY};
}

zx::Routine CarStoreSceneCanvasController::AnimateCar(bool comingFromTheRight,
                                                      std::function<void()> post) {
    // Starts one screen width off to the side the new car comes from. HideCar sends the old one
    // the opposite way, so a forward step moves both to the left.
    const float from = comingFromTheRight ? ScreenWidth() : -ScreenWidth();
    StartRoutine(CoroutineHelper::ChangeFloatBetween(
        0.2f, from, 0.0f, [this](float x) { SetPictureX(x); }, Eq::QuadEaseIn));
    // As long as the tween above, which runs as a routine of its own; the two durations must be
    // changed together.
    co_await zx::WaitRealSeconds{0.2f};
    post();
}

zx::Routine CarStoreSceneCanvasController::HideCar(bool towardsTheLeft,
                                                   std::function<void()> post) {
    // Three screen widths, so that even a wide picture is well out of view: on a screen 1000 wide,
    // x ends at -3000 or 3000.
    const float to = (towardsTheLeft ? -3.0f : 3.0f) * ScreenWidth();
    StartRoutine(CoroutineHelper::ChangeFloatBetween(
        0.15f, 0.0f, to, [this](float x) { SetPictureX(x); }, Eq::QuadEaseIn));
    co_await zx::WaitSeconds{0.15f};
    // Hidden after the slide so that nothing of the old car is left when the new one is set up.
    // The play button is not touched here; SetCarSequence updates it.
    SetShown(lockedButton, false);
    SetShown(ShareUnlockedVehicleButton, false);
    SetShown(currentCarImage, false);
    SetShown(currentCarTitle, false);
    for (auto& [rarity, stripe] : rarityStripes)
        SetShown(stripe, false);
    co_await zx::WaitRealSeconds{0.15f};
    post();
}

// Reveals the car's details in stages, one animationStepDuration apart. Ownership is read once at
// the top, so the lock and the buttons agree throughout the sequence.
zx::Routine CarStoreSceneCanvasController::SetCarSequence(const PlayableVehicleData* vehicle,
                                                          float animationStepDuration) {
    const bool owned = PlayerHasVehicle(vehicle);
    if (currentCarTitle) {
        currentCarTitle->text = vehicle->Name;
        SetShown(currentCarTitle, true);
    }
    if (!owned) {
        const int unlockJob =
            PlayableVehicleLibrary::VehicleRarityToUnlockedJob().at(vehicle->VehicleRarity);
        // With an unlock job of 10, job 7 shows "FINISH JOB 10 TO UNLOCK"; from job 10 on the text
        // is empty and the lock stands alone.
        if (LockedText)
            LockedText->text =
                CurrentJobId() < unlockJob ? zx::Format(kLockedText, unlockJob) : std::string();
        if (lockedButton) {
            SetShown(lockedButton, true);
            lockedButton->interactable = false;
        }
    }
    co_await zx::WaitRealSeconds{animationStepDuration};

    for (auto& [rarity, stripe] : rarityStripes)
        SetShown(stripe, rarity == vehicle->VehicleRarity);
    co_await zx::WaitRealSeconds{animationStepDuration};

    SetShown(playButton, owned);
    if (owned) {
        PlayableVehicleLibrary* library = Library();
        // For a car not owned the button is left as HideCar set it, hidden.
        SetShown(ShareUnlockedVehicleButton, !library || vehicle != library->DefaultVehicle());
    }
    co_await zx::WaitRealSeconds{animationStepDuration};

    AnimateStats(true, 0.2f, vehicle);
    // Ends the browse step. The stat bars are still growing at this point; the next step does not
    // wait for them.
    isAnimatingCar = false;
}

void CarStoreSceneCanvasController::AnimateStats(bool animateIn, float duration,
                                                 const PlayableVehicleData* vehicle) {
    const VehicleStats& s = vehicle->Stats;
    const std::pair<zx::GameObject*, float> stats[] = {
        {stabilityValue, s.stability},
        {steeringValue, s.steering},
        {massValue, s.mass},
        {ToughnessValue, s.toughness},
        {bombsValue, static_cast<float>(s.bombs)},
    };
    for (const auto& [values, stat] : stats) {
        // A plain copy of the pointer for the callback, which the tween goes on using after this
        // loop has moved on.
        zx::GameObject* target = values;
        StartRoutine(CoroutineHelper::ChangeFloatBetween(
            duration, animateIn ? 0.0f : stat, animateIn ? stat : 0.0f,
            [target](float v) { SetStatValueInUI(target, static_cast<int>(v)); },
            Eq::SineEaseInOut));
    }
}

void CarStoreSceneCanvasController::SetStatValueInUI(zx::GameObject* values, int value) {
    if (!values)
        return;
    std::vector<zx::UIImage*> bars = values->GetComponentsInChildren<zx::UIImage>(true);
    // With five bars and a value of 3, bars 0 to 2 are on and 3 and 4 off; zero turns them all
    // off.
    for (size_t i = 0; i < bars.size(); ++i)
        bars[i]->gameObject().SetActive(static_cast<int>(i) < value);
}

}  // namespace Zandrix

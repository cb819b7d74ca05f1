#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "road/PlayableVehicleLibrary.h"

namespace zx {
class AudioSource;
class Button;
class RectTransform;
class Text;
}  // namespace zx

namespace Zandrix {

/// The car store: browses the store's cars one at a time (picture, name, rarity stripe, five
/// stat bars, the lock of a car not owned) and starts a run with an owned car. It grants
/// nothing: cars are won in the card draws.
class CarStoreSceneCanvasController : public zx::Component {
public:
    /// The design event of every visit.
    static constexpr const char* kEnteredStore = "Entered Store scene";
    /// The lock text while a car's tier is still closed; {0} is the job that opens it.
    static constexpr const char* kLockedText = "FINISH JOB {0} TO UNLOCK";
    /// The design event of a share.
    static constexpr const char* kSharingNewCar = "Sharing new car";

    // Set in the editor.
    /// The car's store picture (with an image).
    zx::GameObject* currentCarImage = nullptr;
    /// The picture's rectangle, slid sideways by the browse steps.
    zx::RectTransform* CarImageRect = nullptr;
    /// The car's name.
    zx::Text* currentCarTitle = nullptr;
    /// One stripe per rarity, the shown car's alone visible.
    std::map<VehicleRarity, zx::GameObject*> rarityStripes;
    /// Each holds the bar images of one stat.
    zx::GameObject* stabilityValue = nullptr;
    zx::GameObject* steeringValue = nullptr;
    zx::GameObject* massValue = nullptr;
    zx::GameObject* ToughnessValue = nullptr;
    zx::GameObject* bombsValue = nullptr;
    /// Shown for an owned car.
    zx::Button* playButton = nullptr;
    /// The lock of a car the player lacks, never interactable, and its text.
    zx::Button* lockedButton = nullptr;
    zx::Text* LockedText = nullptr;
    /// Shares an owned car other than the default one, with its text.
    zx::Button* ShareUnlockedVehicleButton = nullptr;
    std::string ShareUnlockedVehicleText;
    /// Browse arrows, shown at start.
    zx::GameObject* LeftArrow = nullptr;
    zx::GameObject* RightArrow = nullptr;
    /// The wallet.
    zx::Text* UICoinsText = nullptr;
    /// Store music, and the fanfare of a car just won.
    zx::AudioSource* Music = nullptr;
    zx::AudioSource* newCarSound = nullptr;
    /// Cover while a share is prepared; browsing and leaving wait for it.
    zx::GameObject* LoadingPanel = nullptr;

    // Run time.
    /// The browsing order: owned cars first.
    PlayableVehicleLibrary::EntryList storeVehicles;
    /// Index of the shown car in storeVehicles.
    int selectedVehicleIndex = 0;
    /// The car just won, when the store opens from the win-a-car draw.
    PlayableVehicleLibrary::EntryList vehiclesTaggedAsNew;
    /// Browse steps waiting their turn.
    std::deque<std::function<void()>> animationQueue;
    /// A browse step is running.
    bool isAnimatingCar = false;

    /// Set by the win-a-car draw; the next store start focuses the car just won and clears it.
    static bool& ComingFromCardPickingScene();

    /// Queue one browse step to the next / previous car, unless a share is being prepared.
    void next();
    void previous();
    /// Stores the shown car as current when the player has it (else the current car stays) and
    /// opens the driving scene through the tip overlay (2 s).
    void saveAndPlay();
    /// The same, unless a share is being prepared.
    void back();
    /// Shares a screenshot of the owned car.
    void ShareUnlockedVehicleButtonHandler();

    /// The car is the active car or an owned one.
    bool PlayerHasVehicle(const PlayableVehicleData* vehicle);
    /// Shows a car's picture (white when owned, dark grey otherwise), slid in when
    /// withAnimation, then its title, lock, stripe, buttons and stats.
    void ShowCar(bool comingFromTheRight, const PlayableVehicleData* vehicle, bool withAnimation);
    /// Tweens the five stat bars from 0 to the car's stats (animateIn) or back, over duration
    /// seconds of game time.
    void AnimateStats(bool animateIn, float duration, const PlayableVehicleData* vehicle);
    /// Lights the first value bar images of a stat (all of them for a value above their count).
    static void SetStatValueInUI(zx::GameObject* values, int value);

    void OnStart() override;
    void OnFrame() override;

private:
    zx::Routine SetCarSequence(const PlayableVehicleData* vehicle, float animationStepDuration);
    zx::Routine AnimateCar(bool comingFromTheRight, std::function<void()> post);
    zx::Routine HideCar(bool towardsTheLeft, std::function<void()> post);
    void Browse(bool forward);
    void SetPictureX(float x);
    float ScreenWidth() const;
    PlayableVehicleLibrary* Library() const;
};

}  // namespace Zandrix

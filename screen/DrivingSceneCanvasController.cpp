#include "screen/DrivingSceneCanvasController.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIImage.h"
#include "frame/Audio.h"
#include "frame/Bus.h"
#include "frame/CoroutineHelper.h"
#include "frame/Extensions.h"
#include "frame/FlagsHelper.h"
#include "frame/GameManager.h"
#include "frame/Preferences.h"
#include "progression/BuyFuelPopup.h"
#include "progression/CollectItemJob.h"
#include "progression/Fuel.h"
#include "progression/JobManager.h"
#include "progression/Popup.h"
#include "progression/Powerup.h"
#include "progression/Tutorial.h"
#include "road/PlayableVehicleLibrary.h"
#include "road/Road.h"
#include "road/pickups/bombsSpawner.h"
#include "road/pickups/coinsSpawner.h"
#include "road/player/VehicleController.h"
#include "screen/BombsBar.h"
#include "screen/GameplayMessages.h"
#include "screen/HPGauge.h"
#include "screen/PregamePowerupPanel.h"
#include "screen/UIApproachingIndicatorOverseer.h"
#include "screen/fireBtn.h"
#include "traffic/CarSpawner.h"

namespace Zandrix {
namespace {

bool IsCarWrecked() {
    const VehicleController* car = VehicleController::Instance();
    return car && car->isCarWrecked;
}

bool AreJobsActive() {
    const JobManager* jobs = JobManager::ExistingInstance();
    return jobs && jobs->AreJobsActive();
}

void SetActive(const zx::Ref<zx::GameObject>& object, bool active) {
    if (object)
        object->SetActive(active);
}

}  // namespace

IBombsCounter* DrivingSceneCanvasController::BombsCounter() const {
    return BombsBarDisplay.Get();
}

void DrivingSceneCanvasController::OnCreate() {
    StaticInstance<DrivingSceneCanvasController>() = this;
    Bus& bus = Bus::Instance();
    zx::Ref<DrivingSceneCanvasController> self = this;
    bus.TutorialVideoStarted = [self] {
        if (self)
            SetActive(self->InterfaceCanvas, false);
    };
    bus.TutorialVideoEnded = [self] {
        if (self)
            SetActive(self->InterfaceCanvas, true);
    };
    if (!Preferences::HasCollectedOnboardingFreecashFreebie()) {
        bus.ChasingStarted.Add(*this, [this] {
            Extensions::WaitAndDo(*this, 4.0f, [this] {
                if (!IsCarWrecked() && AreJobsActive() && gameplayMessages)
                    gameplayMessages->ShowFirstPoliceChaseMessage();
            });
        });
    }
}

void DrivingSceneCanvasController::OnStart() {
    GameManager::PreciseScore() = 0.0f;
}

void DrivingSceneCanvasController::StartDrivingForTheFirstTime() {
    ThumbHasBeenPressedForTheFirstTime = true;
    gameStarted = true;
    SetActive(StoreButton, false);
}

void DrivingSceneCanvasController::DeductFuel(std::function<void()> action) {
    if (!FlagsHelper::IsSet(GameManager::Mode(), GameplayMode::PlayingCostsFuel)) {
        if (action)
            action();
        return;
    }
    Fuel::CheckFuelBefore([action] {
        if (Fuel::TryDeduct()) {
            zx::Log::Warning(kNoFuelFeedbackWarning);
            if (action)
                action();
            return;
        }
        if (action)
            action();
        zx::Log::Error(kFuelDeductionFailedError);
        if (BuyFuelPopup* popup = Popup::CreateNotEnoughFuelPopup(0, {}))
            popup->Show();
    });
}

void DrivingSceneCanvasController::StartDriving() {
    GameManager& manager = GameManager::Instance();
    if (CarSpawner* spawner = CarSpawner::Instance())
        spawner->start = true;
    if (Zandrix::bombsSpawner* bombs = manager.BombSpawner())
        bombs->start = true;
    if (FlagsHelper::IsSet(GameManager::Mode(), GameplayMode::SpawnCoins))
        if (Zandrix::coinsSpawner* coinSpawner = manager.CoinsSpawner())
            coinSpawner->start = true;
    if (Zandrix::Road* road = manager.Road())
        road->started = true;
    if (VehicleController* car = VehicleController::Instance())
        car->prePlay = false;
}

void DrivingSceneCanvasController::activateFireOrNoAmmoBtn(zx::Vec2 screenPosition) {
    zx::GameObject* fire = FireButton ? &FireButton->gameObject() : nullptr;
    if (isGameOver) {
        if (fire)
            fire->SetActive(false);
        return;
    }
    const IBombsCounter* bombs = BombsCounter();
    const bool hasBombs = bombs && bombs->HasBombs();
    zx::GameObject* shown = hasBombs ? fire : NoAmmoButton.Get();
    if (!hasBombs && fire)
        fire->SetActive(false);
    if (!shown)
        return;
    zx::Vec3 at = shown->transform().position();
    if (std::fabs(at.x - screenPosition.x) > 0.1f) {
        at.x = screenPosition.x;
        shown->transform().SetPosition(at);
    }
    if (!IsCarWrecked())
        shown->SetActive(true);
}

void DrivingSceneCanvasController::deactivateFireBtn() {
    if (FireButton)
        FireButton->gameObject().SetActive(false);
    SetActive(NoAmmoButton, false);
}

void DrivingSceneCanvasController::activatePauseBtn() {
    GameManager& manager = GameManager::Instance();
    const Zandrix::Tutorial* tutorial = manager.Tutorial();
    const CarSpawner* spawner = CarSpawner::Instance();
    if (!isGameOver && gameStarted && !(tutorial && tutorial->tutorialVideo) && spawner &&
        spawner->start)
        SetActive(pauseButton, true);
}

void DrivingSceneCanvasController::deactivatePauseBtn() {
    SetActive(pauseButton, false);
}

void DrivingSceneCanvasController::showFingerIndicator(zx::Vec3 touchPosition) {
    if (!TouchAreaIndicator)
        return;
    const zx::Camera* camera = zx::Camera::main();
    if (!camera)
        return;
    const zx::Vec3 screen = camera->WorldToScreenPoint({touchPosition.x, -4.5f, touchPosition.z});
    zx::Vec3 at = TouchAreaIndicator->transform().position();
    at.x = screen.x;
    TouchAreaIndicator->transform().SetPosition(at);
}

void DrivingSceneCanvasController::scoreUpdate(float points) {
    if (isGameOver)
        return;
    const Zandrix::Road* road = GameManager::Instance().Road();
    GameManager::PreciseScore() += road && road->SpeederMode ? points * 1.25f : points;
}

void DrivingSceneCanvasController::collectedCoin(int coinsToAdd) {
    if (isGameOver)
        return;
    const bool doubled =
        PregamePowerupPanel && PregamePowerupPanel->IsPowerupTypeActive(PowerupType::CoinDoubler);
    const int added = doubled ? coinsToAdd * 2 : coinsToAdd;
    coins += added;
    Preferences::SetCoins(Preferences::GetCoins() + added);
    if (Audio* audio = Audio::Instance())
        audio->playCoinCollect();
    JobManager* jobs = JobManager::ExistingInstance();
    if (jobs && jobs->AreJobsActive() && jobs->IsJobType<CollectItemJob>()) {
        auto* job = static_cast<CollectItemJob*>(jobs->GetActiveJob());
        if (job->GetItemType() == ItemType::Coins)
            job->IncrementCount(added);
    }
}

void DrivingSceneCanvasController::IncrementContextualCoinCounter(zx::Vec2 /*screenPosition*/,
                                                                  int /*score*/,
                                                                  bool /*showPlusOneIcon*/) {
    // The floating labels come with the driving screen's widgets.
}

void DrivingSceneCanvasController::collectBomb() {
    const float now = zx::Time::time();
    if (lastBombCollectTime_ >= 0.0f && now - lastBombCollectTime_ < 0.5f)
        return;
    lastBombCollectTime_ = now;
    if (Audio* audio = Audio::Instance()) {
        if (PregamePowerupPanel && PregamePowerupPanel->IsPowerupTypeActive<BombMagnetPowerup>())
            audio->StopMagnetSound();
        audio->playBoomCollect();
    }
    if (IBombsCounter* bombs = BombsCounter())
        bombs->AddBomb();
}

void DrivingSceneCanvasController::useBomb() {
    if (IBombsCounter* bombs = BombsCounter())
        bombs->RemoveBomb();
}

void DrivingSceneCanvasController::FlashRedOverlay() {
    if (!RedOverlay)
        return;
    zx::Ref<zx::UIImage> overlay = RedOverlay;
    auto setAlpha = [overlay](float a) {
        if (overlay)
            overlay->SetAlpha(a);
    };
    auto fadeOut = [this, setAlpha] {
        StartRoutine(CoroutineHelper::ChangeFloatBetween(0.2f, 1.0f, 0.0f, setAlpha,
                                                         MathUtils::Easer::Equations::Linear));
    };
    StartRoutine(CoroutineHelper::ChangeFloatBetween(0.2f, 0.0f, 1.0f, setAlpha,
                                                     MathUtils::Easer::Equations::Linear));
    Extensions::WaitAndDo(*this, 0.2f, fadeOut);
}

void DrivingSceneCanvasController::WaitAndShowContinueScreen(bool busted) {
    Extensions::WaitAndDo(*this, 1.0f, [this, busted] { ShowContinueScreen(busted); });
}

void DrivingSceneCanvasController::FadeAndShowMessageAndComeBackToScene() {
    // The tutorial's crash message comes with the tutorial prompts; until then the road fades
    // out and back in.
    Extensions::WaitAndDoIgnoringTimeScale(*this, 1.5f, [] {
        Bus& bus = Bus::Instance();
        bus.FadeOutOfScene([] { Bus::Instance().FadeIntoScene([] {}); });
    });
}

void DrivingSceneCanvasController::RestartScene() {
    GameManager& manager = GameManager::Instance();
    manager.DestroyAllAutonomousVehicles();
    manager.DestroyAllTrains();
    manager.DestroyAllBarriers();
}

void DrivingSceneCanvasController::ShowContinueScreen(bool busted) {
    busted_ = busted;
    const int score = GameManager::Score();
    if (score >= Preferences::GetInt(Preferences::Keys::BestScore))
        GameManager::Instance().ReportHighscore(score);
    if (Audio* audio = Audio::Instance())
        audio->PlayContinuePoliceSounds();
    SetActive(ContinuePanel, true);
}

bool DrivingSceneCanvasController::HaveCarToUnlock() {
    const PlayableVehicleLibrary* catalogue = GameManager::Instance().VehicleLibrary.get();
    const int owned = catalogue ? static_cast<int>(catalogue->UnlockedVehicles().size()) : 0;
    const int total = catalogue ? static_cast<int>(catalogue->PlayableVehicles.size()) - 1 : 0;
    zx::Log::Info(zx::Format("Check if we can unlock cars: We have {0} / {1}", owned, total));
    return owned < total;
}

}  // namespace Zandrix

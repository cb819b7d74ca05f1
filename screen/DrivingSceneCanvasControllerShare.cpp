// The driving screen's share of a new best score: the screenshot notice, the share and its
// follow-up.
#include "engine/core/Format.h"
#include "engine/ui/Button.h"
#include "frame/Extensions.h"
#include "frame/GameManager.h"
#include "frame/ScreenshotShare.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/LegacyBustedPanel.h"

namespace Zandrix {
namespace {

// Shares the score with a screenshot: RegisterShareHook ties the screenshot event to
// ScreenshotTakenForSharing, which marks a follow-up as pending and starts the native share, and
// BraggingFollowUp later tidies the panels and clears the mark.
std::string ShareText() {
    return zx::Format(DrivingSceneCanvasController::kBestScoreShareText, GameManager::Score());
}

}  // namespace

void DrivingSceneCanvasController::RegisterShareHook() {
    ScreenshotShare& share = ScreenshotShare::Instance();
    share.ScreenshotTaken.Add(*this, [this](const std::string&) { ScreenshotTakenForSharing(); });
    share.UseCustomShareText = true;
    share.CustomShareText = ShareText();
}

void DrivingSceneCanvasController::ScreenshotTakenForSharing() {
    pendingBraggingReward = true;
    ScreenshotShare& share = ScreenshotShare::Instance();
    // The text set in RegisterShareHook holds the score of that moment, so it is built again with
    // the present one.
    share.CustomShareText = ShareText();
    share.ShareScreenshotNatively(share.CustomShareText);
}

void DrivingSceneCanvasController::BraggingFollowUp() {
    // Repeated calls are harmless: without a pending share nothing starts, and while the
    // three-second wait runs no second one is added.
    if (!pendingBraggingReward || braggingFollowUp_.IsRunning())
        return;
    braggingFollowUp_ = Extensions::WaitAndDo(*this, 3.0f, [this] {
        if (!pendingBraggingReward)
            return;
        if (LoadingPanel)
            LoadingPanel->SetActive(false);
        if (LegacyBustedPanel && LegacyBustedPanel->ShareHighscoreStripButton)
            LegacyBustedPanel->ShareHighscoreStripButton->gameObject().SetActive(false);
        pendingBraggingReward = false;
    });
}

}  // namespace Zandrix

#include "screen/DrivingSceneCanvasController.h"

// The driving screen's operation that the story's continue countdown calls.
namespace Zandrix {

void DrivingSceneCanvasController::ContinueTimerRanOut() {
    if (continueGamePanel && continueGamePanel->activeInHierarchy())
        ShowBustedScreen(true);
}

}  // namespace Zandrix

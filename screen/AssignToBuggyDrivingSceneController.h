#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Zandrix {

class DrivingSceneCanvasController;

/// Hands the card-draw transition object to the driving screen, which shows it on the
/// end-of-run panel's card-draw exit.
class AssignToBuggyDrivingSceneController : public zx::Component {
public:
    zx::Ref<Zandrix::DrivingSceneCanvasController> DrivingSceneCanvasController;

    /// The controller's TransitionToCardWinning becomes this object.
    void AssignToDrivingSceneCanvasController();
};

}  // namespace Zandrix

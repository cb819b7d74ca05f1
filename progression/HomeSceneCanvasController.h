#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Zandrix {

class PushBehaviour;

/// The home scene's controller.
class HomeSceneCanvasController : public zx::Component {
public:
    /// The free-cash button; hidden when the home scene starts while the free cash is not due.
    zx::Ref<zx::GameObject> CollectYourPaymentButton;
    /// The home scene's notification component.
    zx::Ref<Zandrix::PushBehaviour> PushBehaviour;
};

}  // namespace Zandrix

#include "progression/Popup.h"

#include "engine/core/Engine.h"

namespace Zandrix {

bool Popup::AnyInScene() {
    return zx::Engine::Current().FindFirstOfType<Popup>(true) != nullptr;
}

}  // namespace Zandrix

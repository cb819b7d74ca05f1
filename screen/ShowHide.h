#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Zandrix {

/// Switches a scene object on or off when it is set.
inline void ShowHide(const zx::Ref<zx::GameObject>& object, bool active) {
    if (object)
        object->SetActive(active);
}

/// Switches a component's object on or off when the component is set.
template <class T>
void ShowHide(const zx::Ref<T>& component, bool active) {
    if (component)
        component->gameObject().SetActive(active);
}

}  // namespace Zandrix

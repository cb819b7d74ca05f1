#pragma once

#include <string_view>

#include "engine/core/GameObject.h"
#include "frame/Preferences.h"

namespace Zandrix::menu {

/// Shows or hides an object; nothing for a missing one (a widget left out of a scene).
inline void SetShown(zx::GameObject* object, bool shown) {
    if (object)
        object->SetActive(shown);
}

/// Shows or hides a component's object.
template <class C>
void SetShown(C* component, bool shown) {
    if (component)
        component->gameObject().SetActive(shown);
}

/// A sound or music switch of the settings: on when absent or 1.
inline bool IsSwitchOn(std::string_view key) {
    return !Preferences::HasKey(key) || Preferences::GetInt(key) == 1;
}

}  // namespace Zandrix::menu

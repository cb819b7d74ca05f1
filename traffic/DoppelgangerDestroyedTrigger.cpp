/*
 * Removes same-named objects that meet the trigger during the second after enabling, then its own
 * object; without an Original it removes only itself.
 */
#include "traffic/DoppelgangerDestroyedTrigger.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/BoxShape.h"
#include "frame/Extensions.h"

namespace Zandrix {

namespace {

// Each occurrence goes, not just a trailing one: "Farm(Clone)(Clone)" becomes "Farm", so a copy of
// a copy still matches its template's name.
std::string WithoutClone(std::string name) {
    constexpr std::string_view kClone = "(Clone)";
    for (size_t at = name.find(kClone); at != std::string::npos; at = name.find(kClone))
        name.erase(at, kClone.size());
    return name;
}

}  // namespace

void DoppelgangerDestroyedTrigger::OnEnabled() {
    Extensions::WaitAndDo(*this, 1.0f, [this] { gameObject().engine().Destroy(gameObject()); });
}

void DoppelgangerDestroyedTrigger::Check(zx::BoxShape& other) {
    zx::GameObject& object = other.gameObject();
    if (!Original || &object == Original.Get())
        return;
    if (WithoutClone(object.name) == WithoutClone(Original->name))
        gameObject().engine().Destroy(object);
}

}  // namespace Zandrix

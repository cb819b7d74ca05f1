#include "screen/DamageTextDispatcher.h"

#include "frame/Bus.h"

namespace Zandrix {

void DamageTextDispatcher::OnCreate() {
    Bus& bus = Bus::Instance();
    bus.DamageTaken.Add(*this,
                        [this](zx::Vec3 position, int amount) { ShowDamage(position, amount); });
    bus.TutorialVideoStarted.Add(*this, [this] { textsOn = false; });
    bus.ShowDamageBar.Add(*this, [this] { textsOn = true; });
}

void DamageTextDispatcher::ShowDamage(zx::Vec3 position, int amount) {
    if (!textsOn)
        return;
    // The floating text itself comes with the driving screen's widgets.
    ++shownCount;
    lastAmount = amount;
    lastPosition = position;
}

}  // namespace Zandrix

#include "screen/HPGauge.h"

#include "frame/Bus.h"

namespace Zandrix {

void HPGauge::Show(int max) {
    maxHitpoints = max;
    hitpoints = max;
    gameObject().SetActive(true);
}

void HPGauge::OnStart() {
    Bus& bus = Bus::Instance();
    bus.TutorialVideoStarted.Add(*this, [this] { gameObject().SetActive(false); });
    bus.ShowDamageBar.Add(*this, [this] { gameObject().SetActive(true); });
}

}  // namespace Zandrix

#include "traffic/Prop.h"

#include "frame/Extensions.h"

namespace Zandrix {

void Prop::Break(bool brokenByExplosion) {
    if (crashed)
        return;
    GiveReward(brokenByExplosion);
    crashed = true;
}

void Prop::GiveReward(bool /*brokenByExplosion*/) {}

void Prop::WaitAndBreakWithBomb(float seconds) {
    Extensions::WaitAndDo(*this, seconds, [this] { Break(true); });
}

}  // namespace Zandrix

#include "traffic/OnlyShowOnChase.h"

#include "frame/Bus.h"
#include "frame/Extensions.h"

namespace Zandrix {

void OnlyShowOnChase::OnStart() {
    Bus& bus = Bus::Instance();
    bus.ChasingStarted.Add(*this, [this] { gameObject().SetActive(true); });
    // The hide waits on the bus's object: this one may be inactive by then.
    bus.ChasingStop.Add(*this, [this, &bus] {
        zx::Ref<zx::GameObject> self = &gameObject();
        Extensions::WaitAndDo(bus, DelayAfterChaseEnds, [self] {
            if (self)
                self->SetActive(false);
        });
    });
}

}  // namespace Zandrix

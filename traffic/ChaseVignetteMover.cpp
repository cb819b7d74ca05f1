#include "traffic/ChaseVignetteMover.h"

#include "engine/ui/UIImage.h"
#include "frame/GrowAndShrinkUIElement.h"
#include "frame/ProcessStatics.h"

namespace Zandrix {

int& ChaseVignetteMover::_ChaseStep() {
    struct ChaseSteps {
        int count = 0;
    };
    return ProcessStatics::Get<ChaseSteps>().count;
}

void ChaseVignetteMover::OnEnabled() {
    StopAllRoutines();
    if (!Grower)
        return;
    // The pulse's later steps may run on the driving screen after this mover is gone.
    const zx::Ref<ChaseVignetteMover> self = this;
    StartRoutine(Grower->GrowAndShrink([self] {
        if (!self)
            return;
        const int step = ++_ChaseStep();
        const size_t index = step % 2 != 0 ? 0 : 1;
        if (self->Image && index < self->Sprites.size())
            self->Image->SetSprite(self->Sprites[index]);
    }));
}

void ChaseVignetteMover::OnDisabled() {
    StopAllRoutines();
}

}  // namespace Zandrix

#include "traffic/ConcreteBarrier.h"

#include "engine/render/SpriteRenderer.h"
#include "road/player/VehicleController.h"
#include "traffic/PlayerContact.h"

namespace Zandrix {

void ConcreteBarrier::OnTriggerEnter(zx::BoxShape& other) {
    zx::GameObject* car = PlayerContact::SolidCarOf(other);
    if (!car)
        return;
    if (const auto* renderer = gameObject().GetComponent<zx::SpriteRenderer>();
        renderer && !renderer->enabled())
        return;
    if (VehicleController* player = car->GetComponent<VehicleController>())
        player->GameOverBehavierOnCol(nullptr, true);
}

}  // namespace Zandrix

#include "scenes/DrivingArt.h"

#include "art/Assets.h"
#include "road/PlayableVehicleLibrary.h"

namespace Zandrix {

void MakeDrivingArt(zx::Engine& engine, const PlayableVehicleLibrary& catalogue) {
    Art::EnsureAll(engine);
    // The player's car takes its soot at its first copy, in the scene's first frame.
    for (const PlayableVehicleData& car : catalogue.PlayableVehicles)
        if (const zx::Sprite* picture = Art::EnsureSprite(engine, car.StoreSprite))
            Art::EnsureSootSprite(engine, *picture);
}

}  // namespace Zandrix

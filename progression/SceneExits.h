#pragma once

namespace Zandrix {

/// The switch to the driving scene through the tip overlay, held timeToWait real seconds.
/// Until the overlay exists it is a plain switch through the driving scene's loader, at time
/// scale 1 (the one place to change when the overlay comes).
void LoadMainScreen(float timeToWait);

}  // namespace Zandrix

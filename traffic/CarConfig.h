#pragma once

namespace Zandrix {

/// Which of the three places of a roadblock row carry a car.
struct CarConfig {
    bool hasLeft = false;
    bool hasCenter = false;
    bool hasRight = false;

    /// How many of the three places are set.
    int CarNumber() const { return int(hasLeft) + int(hasCenter) + int(hasRight); }
};

}  // namespace Zandrix

#pragma once

#include "engine/core/Component.h"

namespace Zandrix {

/// Turns its object at a constant rate (game time) and shows its sprite only during police
/// chases.
class RotateCenterScript : public zx::Component {
public:
    enum class RotationDirection { Left = 0, Right = 1 };

    // Set in the editor.
    RotationDirection Rotation = RotationDirection::Left;
    /// Degrees per second of game time.
    float RotationSpeed = 100.0f;

    /// -1 for Left, +1 for Right.
    int rotationConst = 1;

    void OnStart() override;
    void OnFrame() override;
};

}  // namespace Zandrix

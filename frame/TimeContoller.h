#pragma once

#include "engine/core/Component.h"

namespace Zandrix {

/// Developer tool: forces the time scale every frame, with the physics step following it.
/// For the menu scenes only: in the driving scene it would override slow motion and pause.
class TimeContoller : public zx::Component {
public:
    /// The time scale to force.
    float time = 1.0f;

    void OnFrame() override;
};

/// Developer tool: forces the time scale back to 1 every frame (the physics step is left
/// alone). For the menu scenes only, like TimeContoller.
class TimeNormalizer : public zx::Component {
public:
    void OnFrame() override;
};

}  // namespace Zandrix

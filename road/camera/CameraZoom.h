#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace zx {
class Camera;
}

namespace Zandrix {

/// Zooms the driving camera in while slow motion is on (the finger lifted: HandUp) and back out
/// when the finger returns (HandDown). The zoom runs in real time, so it keeps its pace while
/// the game is slowed: a full zoom takes about Duration real seconds.
class CameraZoom : public zx::Component {
public:
    /// Seconds of a full zoom (real time).
    static constexpr float Duration = 1.5f;
    /// Camera y at full zoom, in world units; x stays 0 and z -10.
    static constexpr float kZoomedInY = -0.28f;

    /// The camera on the same object, found at start.
    zx::Ref<zx::Camera> cam;
    /// The orthographic size at start (half the view height, world units).
    float originalSize = 0.0f;
    /// Zoomed fully out (and not zooming).
    bool fullyZoomedOut = true;
    /// How much the orthographic size shrinks at full zoom, in world units.
    float MaxZoomIn = 0.7f;
    /// The last zoom routines started; each stays set after its routine ended and is cleared
    /// only by the opposite event.
    std::optional<zx::RoutineHandle> zoomInEffectCoroutine;
    std::optional<zx::RoutineHandle> zoomOutEffectCoroutine;

    void OnStart() override;

    /// The bus handlers (public for tests).
    void OnHandUp();
    void OnHandDown();

private:
    zx::Routine ZoomIn();
    zx::Routine ZoomOut();
    void Apply(float size, float y);
};

}  // namespace Zandrix

#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zx {
class Camera;
class CanvasScaler;
}  // namespace zx

namespace Zandrix {

/// Keeps the view at 9:16 on screens narrower than that: bands above and below (or at the
/// sides), and the interface scaled to the width. Acts once, when created.
class ViewportCropper : public zx::Component {
public:
    /// The aspect (width / height) from which nothing is cropped: the float nearest 9 / 16.1.
    static constexpr float kUncroppedAspect = 0.5590062f;
    /// The aspect the view is kept at.
    static constexpr float kTargetAspect = 0.5625f;

    /// The cameras whose view rectangle is cropped; the first one decides.
    std::vector<zx::Ref<zx::Camera>> Cameras;
    /// The interface scalers switched to match the width.
    std::vector<zx::Ref<zx::CanvasScaler>> CanvasScalers;

    /// Fills Cameras and then CanvasScalers with every one of the loaded scenes.
    void FindCamerasAndCanvases();
    void FindCameras();
    void FindCanvasScalers();

    void OnCreate() override;
};

}  // namespace Zandrix

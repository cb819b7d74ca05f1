#pragma once

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "frame/Bus.h"
#include "frame/CameraDesaturator.h"

namespace Zandrix {

/// Fades an overlay in while slow motion lasts (5 a second of real time) and hides it at once
/// when the finger returns.
class CanvasDesaturator : public zx::Component {
public:
    /// Alpha added per second of real time.
    static constexpr float kRate = 5.0f;

    /// The overlay whose alpha is ramped.
    zx::Ref<zx::CanvasGroup> CanvasGroup;
    /// Slow motion is on.
    bool isDesaturation = false;

    void OnStart() override {
        Bus& bus = Bus::Instance();
        bus.HandUp.Add(*this, [this] { isDesaturation = true; });
        bus.HandDown.Add(*this, [this] { isDesaturation = false; });
    }
    void OnFrame() override {
        zx::CanvasGroup* group = CanvasGroup.Get();
        if (!group)
            return;
        group->alpha =
            isDesaturation ? std::clamp(group->alpha + kRate * RealFrameTime(), 0.0f, 1.0f) : 0.0f;
    }
};

/// Shows a plain overlay object while slow motion lasts.
class PoorMansVignette : public zx::Component {
public:
    zx::Ref<zx::GameObject> vignetteUI;

    void OnStart() override {
        Bus& bus = Bus::Instance();
        bus.HandUp.Add(*this, [this] { Show(true); });
        bus.HandDown.Add(*this, [this] { Show(false); });
    }

private:
    void Show(bool shown) {
        if (zx::GameObject* overlay = vignetteUI.Get())
            overlay->SetActive(shown);
    }
};

}  // namespace Zandrix

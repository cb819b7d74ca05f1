#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/AnimationCurve.h"

namespace zx {
class RectTransform;
class Text;
}  // namespace zx

namespace Zandrix {

/// The floating "+n" or "-n" of a counter: the text flies between two anchors in real time,
/// its alpha following a curve. A loss flies from InitialPosition to FinalPosition, a gain the
/// other way.
class FloatingTextWidget : public zx::Component {
public:
    // Set in the template.
    /// The floating text.
    zx::Ref<zx::Text> TargetText;
    /// The two ends of the flight: anchored positions in the text's parent space.
    zx::Ref<zx::RectTransform> InitialPosition;
    zx::Ref<zx::RectTransform> FinalPosition;
    /// Alpha of the text along the flight, over 0..1.
    zx::AnimationCurve FadeCurve;
    /// Real seconds of one flight.
    float Duration = 1.0f;

    /// The text's resting position, taken when the widget starts.
    zx::Vec3 anchoredPosition{};
    /// The resting position was taken.
    bool isInitialized = false;
    /// Direction of the latest flight.
    bool isMovingFromInitialToFinal = false;

    /// Shows "-" and |i| for i <= 0 (so 0 shows "-0"), else "+" and i, and starts a flight.
    /// A flight already under way goes on beside the new one.
    void Change(int i);
    /// The text's colour at once; its red, green and blue carry into the next flight.
    void SetColor(zx::Color color);

    void OnStart() override;
    void OnEnabled() override;

private:
    zx::RectTransform* TextRect() const;
    void ResetToRest();
    zx::Routine Fly(zx::Vec2 from, zx::Vec2 to);
};

}  // namespace Zandrix

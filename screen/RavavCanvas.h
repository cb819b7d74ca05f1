#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zx {
class UIImage;
}

namespace Zandrix {

/// The game character's screen-space canvas, used by the loading screen and the intro: lines
/// of story text, a tap hint, a loading mark and a poster. When created it takes the viewport
/// cropper's camera and the width match of its interface.
class RavavCanvas : public zx::Component {
public:
    /// Seconds of real time the shown lines take to fade out.
    static constexpr float kLineFadeSeconds = 0.4f;
    /// Seconds of real time the poster takes to fade out.
    static constexpr float kPosterFadeSeconds = 1.0f;

    zx::Ref<zx::GameObject> Loading;
    zx::Ref<zx::GameObject> TapToContinue;
    /// The full-screen image that receives the taps.
    zx::Ref<zx::UIImage> BackgroundImage;
    /// Parent of the lines of text.
    zx::Ref<zx::GameObject> LineHolder;
    zx::Ref<zx::GameObject> Poster;

    /// Adds a white line of text under the line holder.
    void ShowLine(std::string_view text);
    /// Fades the shown lines out, then shows the new one.
    void HideCurrentAndShowNextLine(std::string text);
    /// Tap hint off, loading on.
    void HideTapShowLoading();
    /// Shows the poster and 0.1 s later fades it out.
    void EnablePoster();
    /// The lines shown now, oldest first.
    std::vector<zx::GameObject*> Lines() const;

    void OnCreate() override;

private:
    zx::Routine FadeLinesThenShow(std::string text);
    zx::Routine FadePoster();
};

}  // namespace Zandrix

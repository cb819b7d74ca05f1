#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zx {
class UIImage;
}

namespace Zandrix {

class FadeOutUIElement;

/// The full-screen canvas on which the game's character speaks one line at a time: the intro's
/// story, the loading screen's tips, the free-cash monologue. It only shows, replaces and
/// removes lines and switches its hint, loading mark and poster; its users pick the lines and
/// handle the taps on BackgroundImage. Every child of LineHolder counts as a current line.
class RavavCanvas : public zx::Component {
public:
    /// The visible content; switched on at the end of the frame in which the canvas starts.
    zx::Ref<zx::GameObject> MainPanel;
    /// A full-screen poster that fades away.
    zx::Ref<FadeOutUIElement> Poster;
    /// The full-screen background; users attach their tap handler to it.
    zx::Ref<zx::UIImage> BackgroundImage;
    /// Template of one spoken line: an image on its root, a text and a FadeInUIElement below.
    std::string RavavLinePrefab;
    /// Parent of the lines on screen.
    zx::Ref<zx::GameObject> LineHolder;
    /// The loading indicator.
    zx::Ref<zx::GameObject> Loading;
    /// The tap hint.
    zx::Ref<zx::GameObject> TapToContinue;

    /// Adds a line: a copy of RavavLinePrefab under LineHolder, its first text white.
    void ShowLine(const std::string& lineContent);
    /// Fades every current line out; each one, once gone, is followed by the new line. With no
    /// line on screen nothing shows. Asked again during the fade, the newer line wins.
    void HideCurrentAndShowNextLine(const std::string& lineContent);
    /// Fades every current line out and removes it.
    void HideCurrentLine();
    /// Tap hint off, loading on.
    void HideTapShowLoading();
    /// Shows the poster; 0.1 s of game time later it fades out.
    void EnablePoster();

    /// Draws through the viewport cropper's first camera with its first scaler's match; without
    /// a cropper holding both, the template's settings stay.
    void OnCreate() override;
    void OnStart() override;

private:
    // Fades each line out; once gone, its images go and then, unless empty, next shows.
    void FadeOutLines(const std::string* next);
};

}  // namespace Zandrix

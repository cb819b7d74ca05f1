#pragma once

#include <string>
#include <vector>

#include "frame/GameObjectSingleton.h"

namespace zx {
struct PointerEvent;
}

namespace Zandrix {

class RavavCanvas;

/// The intro scene's first-run story: the character canvas shows its poster and then one line
/// after another, a tap on the screen bringing the next, and after the last line the driving
/// scene opens. It never registers as a manager: it lives and ends with its scene.
class Intro : public GameObjectSingleton<Intro> {
public:
    /// The analytics design event of every visit.
    static constexpr const char* kIntroStart = "Intro start";

    // Set in the editor.
    /// Template of the character canvas (a RavavCanvas).
    std::string RavavCanvasGameObject;
    /// The story lines, in order; at least one.
    std::vector<std::string> LinesContent;

    /// The canvas copy of this scene.
    zx::Ref<RavavCanvas> ravavCanvas;
    /// Index of the line on screen.
    int currentLine = 0;
    /// The first line is shown; taps count from then on.
    bool isInit = false;

    /// The tap handler: the next line, or after the last one the driving scene.
    void ShowNextLine(const zx::PointerEvent& eventData);

    /// Empty: never registered, never kept across scene changes.
    void OnCreate() override {}
    void OnStart() override;
};

}  // namespace Zandrix

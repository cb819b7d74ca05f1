#pragma once

#include <string>
#include <string_view>

#include "frame/GameObjectSingleton.h"
#include "frame/Multicast.h"

namespace zx {
struct Image;
}

namespace Zandrix {

/// The screenshot-and-share plug-in: takes a screenshot of the frame, tells its listeners, and
/// hands a picture with a text to the platform's share sheet (the services' share stand-in).
///
/// Without a window nothing is drawn: a screenshot then has no picture (its notice still comes,
/// with an empty path) and a share carries its text alone.
class ScreenshotShare : public GameObjectSingleton<ScreenshotShare> {
public:
    /// The picture file of the last screenshot, in the app-data folder.
    static constexpr const char* kScreenshotFile = "screenshot.png";

    /// Raised once per request at the end of the frame it was made in, with the picture's path
    /// (empty when no frame is drawn).
    Multicast<const std::string&> ScreenshotTaken;
    /// When on, a share without a text of its own carries CustomShareText.
    bool UseCustomShareText = false;
    std::string CustomShareText;

    /// Asks for a screenshot of the frame being made; ScreenshotTaken follows at its end.
    void TakeScreenshot();
    /// Shares the last screenshot with text (empty: CustomShareText when it is on); false when
    /// the share failed.
    bool ShareScreenshotNatively(std::string_view text);
    /// Shares picture (may be empty: text only) with text through the share sheet; title names
    /// the sheet where the platform shows one (logged). False when the share failed.
    static bool SharePicture(const zx::Image& picture, std::string_view title,
                             std::string_view text);

private:
    zx::Routine CaptureAtEndOfFrame();
    std::string lastPicture_;
};

}  // namespace Zandrix

#include "frame/LoopGifImage.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/UIImage.h"

namespace Zandrix {

int LoopGifImage::FrameAt(double gameTime) const {
    const double count = static_cast<double>(Frames.size());
    const double index = std::fmod(gameTime * FramesPerSecond, count);
    // A negative or non-finite phase (a bad rate) shows the first frame.
    return std::isfinite(index) && index >= 0.0 ? static_cast<int>(index) : 0;
}

void LoopGifImage::OnFrame() {
    if (Frames.empty()) {
        zx::Log::Error(name() + ": a flip-book needs at least one frame");
        return;
    }
    if (Image)
        Image->SetSprite(Frames[static_cast<size_t>(FrameAt(zx::Time::time()))]);
}

}  // namespace Zandrix

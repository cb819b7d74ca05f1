#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zx {
class Sprite;
class UIImage;
}  // namespace zx

namespace Zandrix {

/// A looping flip-book on an image. Its phase follows the game clock since start-up, so every
/// flip-book of the same rate and length shows the same frame, and slow motion slows it.
class LoopGifImage : public zx::Component {
public:
    // Set in the editor.
    zx::Ref<zx::UIImage> Image;
    /// The frames in playing order; at least one.
    std::vector<const zx::Sprite*> Frames;
    /// Frames per second of game time.
    float FramesPerSecond = 10.0f;

    /// The frame shown at a game time, in seconds since start-up.
    int FrameAt(double gameTime) const;
    void OnFrame() override;
};

}  // namespace Zandrix

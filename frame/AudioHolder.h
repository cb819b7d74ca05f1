#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Zandrix {

/// More sources of the driving scene's audio manager. All but the engine start and the
/// end-of-game clip follow the time scale each frame.
class AudioHolder : public zx::Component {
public:
    /// The latest holder that started, or null.
    static AudioHolder* Instance();

    zx::Ref<zx::AudioSource> CrashedIntoRoadBlock;
    zx::Ref<zx::AudioSource> TireBlownOne;
    zx::Ref<zx::AudioSource> TireBlownTwo;
    /// The lines of the chase-radio queue.
    std::vector<zx::Ref<zx::AudioSource>> PullOverPolice;
    /// A bomb picked up.
    zx::Ref<zx::AudioSource> ReloadBoom;
    /// Played by the driving screen when a run starts or resumes after the tutorial crash.
    zx::Ref<zx::AudioSource> EngineStart;
    /// Game over.
    zx::Ref<zx::AudioSource> EndGameClip;

    void OnStart() override;
    void OnFrame() override;
};

}  // namespace Zandrix

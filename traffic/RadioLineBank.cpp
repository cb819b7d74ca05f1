#include "traffic/RadioLineBank.h"

#include "engine/core/Random.h"

namespace Zandrix {

void RadioLineBank::PlayRandomSource() {
    if (sources_.empty())
        return;
    const int index = zx::Random::Range(0, static_cast<int>(sources_.size()));
    if (zx::AudioSource* source = sources_[static_cast<size_t>(index)].Get())
        source->Play();
}

}  // namespace Zandrix

/*
 * Draws an index over the whole gathered list, missing sources included, so a draw can land on one
 * and play nothing.
 */
#include "traffic/RadioLineBank.h"

#include "engine/core/Random.h"

namespace Zandrix {

zx::AudioSource* RadioLineBank::GetRandomSource() const {
    if (sources_.empty())
        return nullptr;
    const int index = zx::Random::Range(0, static_cast<int>(sources_.size()));
    return sources_[static_cast<size_t>(index)].Get();
}

void RadioLineBank::PlayRandomSource() {
    if (zx::AudioSource* source = GetRandomSource())
        source->Play();
}

}  // namespace Zandrix

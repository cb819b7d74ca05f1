/*
 * Scales raw Mersenne Twister draws into floats, integers and points in the unit circle. The
 * static calls forward to the current engine's source, so they all advance one shared sequence.
 */
#include "engine/core/Random.h"

#include "engine/core/Engine.h"

namespace zx {

float RandomSource::Value() {
    return static_cast<float>(static_cast<double>(gen_()) / static_cast<double>(gen_.max()));
}

float RandomSource::Range(float min, float max) {
    // The negated test also returns min when either bound is NaN.
    if (!(max > min))
        return min;
    float v = min + (max - min) * Value();
    return v > max ? max : v;
}

int RandomSource::Range(int min, int max) {
    if (max <= min)
        return min;
    // Widening first keeps INT_MIN to INT_MAX from overflowing. Range(2, 5) has span 3, and a draw
    // of 2^31 picks 1, giving 3.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    uint64_t pick = (static_cast<uint64_t>(gen_()) * span) >> 32;
    return static_cast<int>(min + static_cast<int64_t>(pick));
}

Vec2 RandomSource::InsideUnitCircle() {
    for (;;) {
        Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.LengthSquared() <= 1.0f)
            return p;
    }
}

void Random::InitState(uint32_t seed) {
    Engine::Current().random().Seed(seed);
}
float Random::Range(float min, float max) {
    return Engine::Current().random().Range(min, max);
}
int Random::Range(int min, int max) {
    return Engine::Current().random().Range(min, max);
}
float Random::value() {
    return Engine::Current().random().Value();
}
Vec2 Random::insideUnitCircle() {
    return Engine::Current().random().InsideUnitCircle();
}

}  // namespace zx

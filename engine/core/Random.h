#pragma once

#include <cstdint>
#include <random>

#include "engine/core/Math.h"

namespace zx {

/// A seedable random source.
class RandomSource {
public:
    explicit RandomSource(uint32_t seed = 5489u) : gen_(seed), seed_(seed) {}
    void Seed(uint32_t seed) {
        gen_.seed(seed);
        seed_ = seed;
    }
    /// The seed last given, with which the draws since then can be repeated.
    uint32_t seed() const { return seed_; }
    /// A float from min to max, both included; min when max is not above min.
    float Range(float min, float max);
    /// An integer from min (included) to max (excluded); min when max is not above min.
    int Range(int min, int max);
    /// A float from 0 to 1, both included.
    float Value();
    /// A point inside the unit circle.
    Vec2 InsideUnitCircle();

private:
    std::mt19937 gen_;
    uint32_t seed_;
};

/// Static access to the current engine's random source.
class Random {
public:
    static void InitState(uint32_t seed);
    static float Range(float min, float max);
    static int Range(int min, int max);
    static float value();
    static Vec2 insideUnitCircle();
};

}  // namespace zx

#pragma once

#include <vector>

namespace zx {

/// A value over time given by keys joined by cubic Hermite segments (interface animations,
/// fades). Before the first key and after the last the curve holds the end values.
class AnimationCurve {
public:
    /// One key: the value at a time and the slopes arriving and leaving.
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        float inTangent = 0.0f;
        float outTangent = 0.0f;
    };

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Key> keys);

    /// A straight line between two points.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// Flat at both ends, smooth between.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    /// The value at a time; 0 for a curve without keys.
    float Evaluate(float time) const;
    /// Adds a key, kept in time order.
    void AddKey(Key key);
    const std::vector<Key>& keys() const { return keys_; }

private:
    std::vector<Key> keys_;
};

}  // namespace zx

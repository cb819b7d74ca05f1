#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

#include "engine/render/Image.h"

namespace zxtest {

/// One pixel of a screenshot.
struct Rgb {
    int r = 0, g = 0, b = 0;

    int luma() const { return (r * 299 + g * 587 + b * 114) / 1000; }
    /// Distance between the strongest and the weakest channel: 0 for greys.
    int spread() const { return std::max({r, g, b}) - std::min({r, g, b}); }
    /// How much green stands above the other two channels.
    int greenness() const { return g - std::max(r, b); }
};

inline Rgb RgbOf(uint32_t p) {
    return {static_cast<int>(p & 0xFF), static_cast<int>((p >> 8) & 0xFF),
            static_cast<int>((p >> 16) & 0xFF)};
}

/// Pixels of a rectangle given in fractions of the frame (y from the bottom), every third one.
inline std::vector<Rgb> Samples(const zx::Image& frame, float x0, float x1, float y0, float y1) {
    std::vector<Rgb> out;
    for (int y = static_cast<int>(y0 * frame.height); y < y1 * frame.height; y += 3)
        for (int x = static_cast<int>(x0 * frame.width); x < x1 * frame.width; x += 3)
            out.push_back(RgbOf(frame.At(x, y)));
    return out;
}

/// The sample at a share of the way from the darkest to the brightest.
inline Rgb LumaPercentile(std::vector<Rgb> samples, float share) {
    if (samples.empty())
        return {};
    std::sort(samples.begin(), samples.end(),
              [](const Rgb& a, const Rgb& b) { return a.luma() < b.luma(); });
    return samples[static_cast<size_t>(share * static_cast<float>(samples.size() - 1))];
}

inline Rgb Mean(const std::vector<Rgb>& samples) {
    if (samples.empty())
        return {};
    long r = 0, g = 0, b = 0;
    for (const Rgb& s : samples) {
        r += s.r;
        g += s.g;
        b += s.b;
    }
    const long n = static_cast<long>(samples.size());
    return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
}

/// The downward move, 0 to maxShift pixels, that best lays column x of `before` onto the same
/// column of `after` (brightness compared over the middle 80 % of the height).
inline int ColumnShift(const zx::Image& before, const zx::Image& after, int x, int maxShift) {
    int best = -1;
    long bestCost = std::numeric_limits<long>::max();
    const int from = before.height / 10;
    const int to = std::min(before.height * 9 / 10, before.height - maxShift);
    for (int s = 0; s <= maxShift; ++s) {
        long cost = 0;
        for (int y = from; y < to; ++y)
            cost += std::abs(RgbOf(after.At(x, y)).luma() - RgbOf(before.At(x, y + s)).luma());
        if (cost < bestCost) {
            bestCost = cost;
            best = s;
        }
    }
    return best;
}

/// Middles of the runs of columns, between x0 and x1 (fractions of the width), in which at
/// least a fifth of the band's pixels (y0 to y1, fractions of the height from the bottom) are
/// brighter than aboveLuma: lines drawn up the screen, such as lane marks.
inline std::vector<int> BrightColumns(const zx::Image& frame, float x0, float x1, float y0,
                                      float y1, int aboveLuma) {
    std::vector<int> middles;
    const int top = static_cast<int>(y1 * static_cast<float>(frame.height));
    const int bottom = static_cast<int>(y0 * static_cast<float>(frame.height));
    int runStart = -1;
    const int last = static_cast<int>(x1 * static_cast<float>(frame.width));
    for (int x = static_cast<int>(x0 * static_cast<float>(frame.width)); x <= last; ++x) {
        int bright = 0;
        if (x < last)
            for (int y = bottom; y < top; ++y)
                bright += RgbOf(frame.At(x, y)).luma() > aboveLuma ? 1 : 0;
        const bool on = x < last && bright * 5 >= top - bottom;
        if (on && runStart < 0)
            runStart = x;
        if (!on && runStart >= 0) {
            middles.push_back((runStart + x - 1) / 2);
            runStart = -1;
        }
    }
    return middles;
}

}  // namespace zxtest

/*
 * Converts a supersampled coverage bitmap into a smaller 8-bit signed distance field. FromCoverage
 * splits the pixels into inside and outside, runs SquaredDistance once for each set, then combines
 * the two results and averages them over blocks. SquaredDistance works by applying Transform1D to
 * every column and then to every row of the column results.
 */
#include "platform/render/DistanceField.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Stands for "no seed here". It is finite because subtracting two infinities in the intersection
// formula would give NaN.
constexpr float kFar = 1e20f;

// One-dimensional squared distance transform of f (lower envelope of parabolas).
void Transform1D(const float* f, float* d, int n, int* v, float* z) {
    // The position where the parabolas rooted at p and q meet; q lies to the right of p, so the
    // divisor is positive.
    auto intersection = [&](int q, int p) {
        return ((f[q] + static_cast<float>(q) * q) - (f[p] + static_cast<float>(p) * p)) / (2.0f * (q - p));
    };
    int k = 0;
    v[0] = 0;
    z[0] = -std::numeric_limits<float>::infinity();
    z[1] = std::numeric_limits<float>::infinity();
    for (int q = 1; q < n; ++q) {
        float s = intersection(q, v[k]);
        // A parabola that the new one undercuts over its whole interval is dropped. z[0] is minus
        // infinity, so the first entry is never popped. With f = {0, kFar, kFar}, q = 2 removes q
        // = 1, and the result is d = {0, 1, 4}.
        while (s <= z[k]) {
            --k;
            s = intersection(q, v[k]);
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = std::numeric_limits<float>::infinity();
    }
    k = 0;
    // Positions only increase, so k never has to move back and the pass stays linear.
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < static_cast<float>(q)) ++k;
        const float dq = static_cast<float>(q - v[k]);
        d[q] = dq * dq + f[v[k]];
    }
}

// Squared distance from every pixel to the nearest pixel where `seed` is true.
std::vector<float> SquaredDistance(const std::vector<bool>& seed, int width, int height) {
    std::vector<float> grid(seed.size());
    for (std::size_t i = 0; i < seed.size(); ++i) grid[i] = seed[i] ? 0.0f : kFar;
    const int longest = std::max(width, height);
    std::vector<float> f(static_cast<std::size_t>(longest)), d(static_cast<std::size_t>(longest));
    // One longer than the line, because z[k + 1] is written even when all the parabolas are kept.
    std::vector<float> z(static_cast<std::size_t>(longest) + 1);
    std::vector<int> v(static_cast<std::size_t>(longest));
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) f[y] = grid[static_cast<std::size_t>(y) * width + x];
        Transform1D(f.data(), d.data(), height, v.data(), z.data());
        for (int y = 0; y < height; ++y) grid[static_cast<std::size_t>(y) * width + x] = d[y];
    }
    // The rows start from the column results, so the squared vertical distance is already included
    // when the squared horizontal one is added.
    for (int y = 0; y < height; ++y) {
        float* row = &grid[static_cast<std::size_t>(y) * width];
        std::copy(row, row + width, f.begin());
        Transform1D(f.data(), d.data(), width, v.data(), z.data());
        std::copy(d.begin(), d.begin() + width, row);
    }
    return grid;
}

}  // namespace

std::vector<std::uint8_t> DistanceField::FromCoverage(const std::uint8_t* coverage, int width, int height,
                                                      int supersample, float range) {
    supersample = std::max(1, supersample);
    const int outWidth = width / supersample, outHeight = height / supersample;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(std::max(0, outWidth * outHeight)), 0);
    if (outWidth <= 0 || outHeight <= 0) return out;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<bool> inside(count), outside(count);
    for (std::size_t i = 0; i < count; ++i) {
        inside[i] = coverage[i] >= 128;
        outside[i] = !inside[i];
    }
    const std::vector<float> toInside = SquaredDistance(inside, width, height);
    const std::vector<float> toOutside = SquaredDistance(outside, width, height);
    // Distances are in input pixels. With range 8 and supersample 4, 32 input pixels span 127.5
    // levels, about 3.98 each.
    const float scale = 127.5f / (range * static_cast<float>(supersample));
    for (int oy = 0; oy < outHeight; ++oy) {
        for (int ox = 0; ox < outWidth; ++ox) {
            // Average the signed distance over the block: a box filter that keeps the edge
            // at sub-pixel precision.
            float sum = 0.0f;
            for (int sy = 0; sy < supersample; ++sy) {
                for (int sx = 0; sx < supersample; ++sx) {
                    const std::size_t i = static_cast<std::size_t>(oy * supersample + sy) * width +
                                          static_cast<std::size_t>(ox * supersample + sx);
                    // Pixel centres: an inside pixel next to the edge is half a pixel in.
                    sum += inside[i] ? std::sqrt(toOutside[i]) - 0.5f : 0.5f - std::sqrt(toInside[i]);
                }
            }
            const float distance = sum / static_cast<float>(supersample * supersample);
            // An average distance of 0 gives 127.5, which rounds to 128. Clamping also absorbs the
            // huge distances of a bitmap that is entirely inside or entirely outside.
            const float value = 127.5f + distance * scale;
            out[static_cast<std::size_t>(oy) * outWidth + ox] =
                static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f)));
        }
    }
    return out;
}

}  // namespace engine

#pragma once
// Signed distance fields from coverage bitmaps (exact Euclidean distance transform,
// Felzenszwalb & Huttenlocher), so any outline a rasteriser can fill (quadratic or cubic)
// becomes a field that draws crisp at any size, and bold or outlined by moving the threshold.

#include <cstdint>
#include <vector>

namespace engine {

class DistanceField {
public:
    /// `coverage` is width x height (0 outside, 255 inside) at `supersample` times the output
    /// resolution. Output is (width/supersample) x (height/supersample): 128 on the edge,
    /// rising inside, falling outside, reaching 255/0 at `range` output pixels from the edge.
    static std::vector<std::uint8_t> FromCoverage(const std::uint8_t* coverage, int width, int height,
                                                  int supersample, float range);
};

}  // namespace engine

#pragma once
// The curve behind a spline path, with no engine object: a centripetal Catmull-Rom curve
// through points (open ends continue straight), measured by arc length so that a distance maps
// to an even pace. Shared by the SplinePath component and the content generator, which is
// why it is all in this header.

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

namespace engine {

/// A point on the path and the unit direction of travel there.
struct SplineSample {
    glm::vec3 position{0.0f};
    glm::vec3 tangent{0.0f, 0.0f, 1.0f};
};

class SplineCurve {
public:
    SplineCurve() = default;
    /// Builds the curve and its length table; fewer than two points give an empty curve.
    SplineCurve(const std::vector<glm::vec3>& points, bool closed);

    bool IsEmpty() const { return segments_.empty(); }
    bool IsClosed() const { return closed_; }
    float Length() const { return length_; }
    /// Position and direction at `distance` from the start, clamped (wrapped when closed).
    SplineSample Sample(float distance) const;
    /// The distance of the table point nearest to `point`.
    float NearestDistance(const glm::vec3& point) const;

private:
    /// One span between two points as a cubic in u in 0..1: a u³ + b u² + c u + d.
    struct Segment {
        glm::vec3 a, b, c, d;
    };
    void Locate(float distance, std::size_t& segment, float& u) const;

    // Samples per span of the arc-length table: dense enough that pace within a step is even.
    static constexpr int kSteps = 64;
    std::vector<Segment> segments_;
    std::vector<float> lengths_;  // cumulative length at every table point, segments × kSteps + 1
    float length_ = 0.0f;
    bool closed_ = false;
};

// ---- Implementation -------------------------------------------------------------------------

namespace detail {

/// The centripetal knot step between two points; never 0, so repeated points cannot divide by it.
inline float KnotStep(const glm::vec3& from, const glm::vec3& to) {
    return std::max(std::sqrt(glm::length(to - from)), 1e-4f);
}

}  // namespace detail

inline SplineCurve::SplineCurve(const std::vector<glm::vec3>& points, bool closed) : closed_(closed) {
    if (points.size() < 2) return;
    const std::size_t n = points.size();
    const std::size_t spans = closed ? n : n - 1;
    auto at = [&](std::ptrdiff_t i) -> glm::vec3 {
        const auto count = static_cast<std::ptrdiff_t>(n);
        if (closed) return points[static_cast<std::size_t>(((i % count) + count) % count)];
        if (i < 0) return 2.0f * points[0] - points[1];
        if (i >= count) return 2.0f * points[n - 1] - points[n - 2];
        return points[static_cast<std::size_t>(i)];
    };
    segments_.reserve(spans);
    for (std::size_t s = 0; s < spans; ++s) {
        const auto i = static_cast<std::ptrdiff_t>(s);
        const glm::vec3 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        const float d01 = detail::KnotStep(p0, p1), d12 = detail::KnotStep(p1, p2),
                    d23 = detail::KnotStep(p2, p3);
        // The centripetal span as a Hermite cubic: tangents at p1 and p2, scaled to u in 0..1.
        const glm::vec3 m1 = ((p1 - p0) / d01 - (p2 - p0) / (d01 + d12) + (p2 - p1) / d12) * d12;
        const glm::vec3 m2 = ((p2 - p1) / d12 - (p3 - p1) / (d12 + d23) + (p3 - p2) / d23) * d12;
        segments_.push_back(
            Segment{2.0f * p1 - 2.0f * p2 + m1 + m2, -3.0f * p1 + 3.0f * p2 - 2.0f * m1 - m2, m1, p1});
    }
    lengths_.reserve(spans * kSteps + 1);
    lengths_.push_back(0.0f);
    glm::vec3 previous = segments_.front().d;
    for (const Segment& seg : segments_) {
        for (int step = 1; step <= kSteps; ++step) {
            const float u = static_cast<float>(step) / kSteps;
            const glm::vec3 p = ((seg.a * u + seg.b) * u + seg.c) * u + seg.d;
            length_ += glm::length(p - previous);
            lengths_.push_back(length_);
            previous = p;
        }
    }
}

inline void SplineCurve::Locate(float distance, std::size_t& segment, float& u) const {
    // The last table point not past the distance, then linear within that short step.
    const auto upper = std::upper_bound(lengths_.begin(), lengths_.end(), distance);
    std::size_t index = static_cast<std::size_t>(std::max<std::ptrdiff_t>(upper - lengths_.begin() - 1, 0));
    index = std::min(index, lengths_.size() - 2);
    const float from = lengths_[index], to = lengths_[index + 1];
    const float fraction = to > from ? std::clamp((distance - from) / (to - from), 0.0f, 1.0f) : 0.0f;
    segment = index / kSteps;
    u = (static_cast<float>(index % kSteps) + fraction) / kSteps;
}

inline SplineSample SplineCurve::Sample(float distance) const {
    SplineSample sample;
    if (segments_.empty()) return sample;
    if (closed_ && length_ > 0.0f) {
        distance = std::fmod(distance, length_);
        if (distance < 0.0f) distance += length_;
    } else {
        distance = std::clamp(distance, 0.0f, length_);
    }
    std::size_t index = 0;
    float u = 0.0f;
    Locate(distance, index, u);
    const Segment& s = segments_[index];
    sample.position = ((s.a * u + s.b) * u + s.c) * u + s.d;
    const glm::vec3 derivative = (3.0f * s.a * u + 2.0f * s.b) * u + s.c;
    const float speed = glm::length(derivative);
    if (speed > 1e-6f) sample.tangent = derivative / speed;
    return sample;
}

inline float SplineCurve::NearestDistance(const glm::vec3& point) const {
    float best = 0.0f, bestSquared = std::numeric_limits<float>::infinity();
    for (float d : lengths_) {
        const glm::vec3 p = Sample(d).position;
        const float squared = glm::dot(p - point, p - point);
        if (squared < bestSquared) {
            bestSquared = squared;
            best = d;
        }
    }
    return best;
}

}  // namespace engine

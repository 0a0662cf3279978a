#pragma once
// The curve behind a spline path, with no engine object: a centripetal Catmull-Rom curve
// through points (open ends continue straight), measured by arc length so that a distance maps
// to an even pace. Shared by the SplinePath component and the content generator.

#include <glm/glm.hpp>

#include <cstddef>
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

}  // namespace engine

#pragma once
// A smooth path through authored points: a centripetal Catmull-Rom curve through every point
// (the ends continue straight), measured by arc length so that a distance along it maps to an
// even pace. Points are local to the path's object; samples are in world space.

#include "platform/core/TypeRegistry.h"
#include "platform/core/Behaviour.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <vector>

namespace engine {

/// A point on the path and the unit direction of travel there.
struct SplineSample {
    glm::vec3 position{0.0f};
    glm::vec3 tangent{0.0f, 0.0f, 1.0f};
};

class SplinePath : public Behaviour {
    RS_OBJECT(SplinePath, Behaviour)
public:
    /// The points the curve passes through, local to this object, in order. At least two.
    std::vector<glm::vec3> points;
    /// Joins the last point back to the first.
    bool closed = false;

    /// Length of the whole path in local units (0 for fewer than two points).
    float Length() const;
    /// Position and direction `distance` units from the start, in world space; the distance is
    /// clamped to the path (wrapped on a closed one).
    SplineSample Sample(float distance) const;
    /// The same in the path's own space, without the object's pose.
    SplineSample SampleLocal(float distance) const;
    /// Whether the path has the two points it needs.
    bool IsValid() const { return points.size() >= 2; }
    /// The distance along the path nearest to `worldPoint` (to within one table step).
    float NearestDistance(const glm::vec3& worldPoint) const;

    /// Rebuilds the length table; call after changing `points` or `closed` by code.
    void Rebuild();

    void Awake() override;

private:
    /// One span between two points as a cubic in u in 0..1: a u³ + b u² + c u + d.
    struct Segment {
        glm::vec3 a, b, c, d;
    };
    void EnsureBuilt() const;
    /// The segment and its parameter at `distance` (already on the path).
    void Locate(float distance, std::size_t& segment, float& u) const;

    // The arc-length table: kSteps samples per segment, cumulative length at each.
    static constexpr int kSteps = 64;
    mutable std::vector<Segment> segments_;
    mutable std::vector<float> lengths_;  // size segments × kSteps + 1
    mutable float length_ = 0.0f;
    mutable bool built_ = false;
    mutable bool warned_ = false;
};

}  // namespace engine

#pragma once
// A smooth path through authored points (see SplineCurve): points are local to the path's
// object, samples are in world space.

#include "platform/base/SplineCurve.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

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
    /// The same in the path's own space.
    SplineSample SampleLocal(float distance) const;
    /// Whether the path has the two points it needs.
    bool IsValid() const { return points.size() >= 2; }
    /// The distance along the path nearest to `worldPoint` (to within one table step).
    float NearestDistance(const glm::vec3& worldPoint) const;

    /// Rebuilds the curve; call after changing `points` or `closed` by code.
    void Rebuild();

    void Awake() override;

private:
    const SplineCurve& Curve() const;

    SplineCurve curve_;
    bool built_ = false;
    bool warned_ = false;
};

}  // namespace engine

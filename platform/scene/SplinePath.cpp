/*
 * Builds a SplineCurve from `points` and answers distance queries from it, converting between the
 * object's space and world space on the way. The queries reach the curve through Curve(), which
 * builds it on first use, so another object may sample the path before its Awake has run.
 */
#include "platform/scene/SplinePath.h"

#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"

namespace engine {

RS_DEFINE(SplinePath, "engine") {
    type.Field("points", &SplinePath::points).Field("closed", &SplinePath::closed);
}

void SplinePath::Awake() {
    Rebuild();
}

void SplinePath::Rebuild() {
    // Set even when there are too few points, so an invalid path is not rebuilt at each query.
    built_ = true;
    curve_ = SplineCurve(points, closed);
    if (!IsValid() && !warned_) {
        warned_ = true;
        Log::Warning("SplinePath \"{}\": a path needs at least two points, it has {}; followers stand still",
                     GetSceneObject().Name(), points.size());
    }
}

const SplineCurve& SplinePath::Curve() const {
    if (!built_) const_cast<SplinePath*>(this)->Rebuild();
    return curve_;
}

float SplinePath::Length() const {
    return Curve().Length();
}

SplineSample SplinePath::SampleLocal(float distance) const {
    const SplineCurve& curve = Curve();
    if (curve.IsEmpty()) return SplineSample{points.empty() ? glm::vec3(0.0f) : points.front(), {0, 0, 1}};
    return curve.Sample(distance);
}

SplineSample SplinePath::Sample(float distance) const {
    SplineSample sample = SampleLocal(distance);
    const glm::mat4& toWorld = GetTransform().localToWorldMatrix();
    sample.position = glm::vec3(toWorld * glm::vec4(sample.position, 1.0f));
    // A w of 0 keeps the object's position out of the direction. Scale still stretches it: (0, 0,
    // 1) under scale 2 becomes (0, 0, 2), hence the division below.
    const glm::vec3 direction = glm::vec3(toWorld * glm::vec4(sample.tangent, 0.0f));
    const float length = glm::length(direction);
    if (length > 1e-6f) sample.tangent = direction / length;
    return sample;
}

float SplinePath::NearestDistance(const glm::vec3& worldPoint) const {
    return Curve().NearestDistance(GetTransform().InverseTransformPoint(worldPoint));
}

}  // namespace engine

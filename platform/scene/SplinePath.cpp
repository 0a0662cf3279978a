#include "platform/scene/SplinePath.h"

#include "platform/base/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

RS_DEFINE(SplinePath, "engine") {
    type.Field("points", &SplinePath::points).Field("closed", &SplinePath::closed);
}

namespace {

/// The centripetal knot step between two points; never 0, so repeated points cannot divide by it.
float KnotStep(const glm::vec3& from, const glm::vec3& to) {
    return std::max(std::sqrt(glm::length(to - from)), 1e-4f);
}

}  // namespace

void SplinePath::Awake() {
    Rebuild();
}

void SplinePath::Rebuild() {
    built_ = true;
    segments_.clear();
    lengths_.clear();
    length_ = 0.0f;
    if (!IsValid()) {
        if (!warned_) {
            warned_ = true;
            Log::Warning(
                "SplinePath \"{}\": a path needs at least two points, it has {}; followers stand still",
                GetSceneObject().Name(), points.size());
        }
        return;
    }
    const std::size_t n = points.size();
    const std::size_t spans = closed ? n : n - 1;
    auto at = [&](std::ptrdiff_t i) -> glm::vec3 {
        const auto count = static_cast<std::ptrdiff_t>(n);
        if (closed) return points[static_cast<std::size_t>(((i % count) + count) % count)];
        // Open ends continue straight: a mirrored point beyond each end.
        if (i < 0) return 2.0f * points[0] - points[1];
        if (i >= count) return 2.0f * points[n - 1] - points[n - 2];
        return points[static_cast<std::size_t>(i)];
    };
    segments_.reserve(spans);
    for (std::size_t s = 0; s < spans; ++s) {
        const auto i = static_cast<std::ptrdiff_t>(s);
        const glm::vec3 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        const float d01 = KnotStep(p0, p1), d12 = KnotStep(p1, p2), d23 = KnotStep(p2, p3);
        // The centripetal span as a Hermite cubic: tangents at p1 and p2, scaled to u in 0..1.
        const glm::vec3 m1 = ((p1 - p0) / d01 - (p2 - p0) / (d01 + d12) + (p2 - p1) / d12) * d12;
        const glm::vec3 m2 = ((p2 - p1) / d12 - (p3 - p1) / (d12 + d23) + (p3 - p2) / d23) * d12;
        Segment seg;
        seg.a = 2.0f * p1 - 2.0f * p2 + m1 + m2;
        seg.b = -3.0f * p1 + 3.0f * p2 - 2.0f * m1 - m2;
        seg.c = m1;
        seg.d = p1;
        segments_.push_back(seg);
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

void SplinePath::EnsureBuilt() const {
    if (!built_) const_cast<SplinePath*>(this)->Rebuild();
}

float SplinePath::Length() const {
    EnsureBuilt();
    return length_;
}

void SplinePath::Locate(float distance, std::size_t& segment, float& u) const {
    // The last table entry not past the distance, then linear within that step: the steps are
    // short enough that pace along them is even.
    const auto upper = std::upper_bound(lengths_.begin(), lengths_.end(), distance);
    std::size_t index = static_cast<std::size_t>(std::max<std::ptrdiff_t>(upper - lengths_.begin() - 1, 0));
    index = std::min(index, lengths_.size() - 2);
    const float from = lengths_[index], to = lengths_[index + 1];
    const float fraction = to > from ? std::clamp((distance - from) / (to - from), 0.0f, 1.0f) : 0.0f;
    segment = index / kSteps;
    u = (static_cast<float>(index % kSteps) + fraction) / kSteps;
}

SplineSample SplinePath::SampleLocal(float distance) const {
    EnsureBuilt();
    if (segments_.empty()) return SplineSample{points.empty() ? glm::vec3(0.0f) : points.front(), {0, 0, 1}};
    if (closed && length_ > 0.0f) {
        distance = std::fmod(distance, length_);
        if (distance < 0.0f) distance += length_;
    } else {
        distance = std::clamp(distance, 0.0f, length_);
    }
    std::size_t index = 0;
    float u = 0.0f;
    Locate(distance, index, u);
    const Segment& s = segments_[index];
    SplineSample sample;
    sample.position = ((s.a * u + s.b) * u + s.c) * u + s.d;
    const glm::vec3 derivative = (3.0f * s.a * u + 2.0f * s.b) * u + s.c;
    const float speed = glm::length(derivative);
    if (speed > 1e-6f) sample.tangent = derivative / speed;
    return sample;
}

SplineSample SplinePath::Sample(float distance) const {
    SplineSample sample = SampleLocal(distance);
    const Transform& transform = GetTransform();
    sample.position = transform.TransformPoint(sample.position);
    const glm::vec3 direction = glm::vec3(transform.localToWorldMatrix() * glm::vec4(sample.tangent, 0.0f));
    const float length = glm::length(direction);
    if (length > 1e-6f) sample.tangent = direction / length;
    return sample;
}

float SplinePath::NearestDistance(const glm::vec3& worldPoint) const {
    EnsureBuilt();
    if (segments_.empty()) return 0.0f;
    const glm::vec3 local = GetTransform().InverseTransformPoint(worldPoint);
    float best = 0.0f, bestSquared = INFINITY;
    for (std::size_t i = 0; i < lengths_.size(); ++i) {
        const glm::vec3 p = SampleLocal(lengths_[i]).position;
        const float squared = glm::dot(p - local, p - local);
        if (squared < bestSquared) {
            bestSquared = squared;
            best = lengths_[i];
        }
    }
    return best;
}

}  // namespace engine

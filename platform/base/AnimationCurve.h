#pragma once
// A keyframed curve: keys of (time, value) with in and out slopes, joined by cubic Hermite
// spans. Before the first key and after the last the curve holds the end value.

#include <vector>

namespace engine {

template <typename T>
class RecordFields;

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    /// Slopes (value per unit of time) arriving at and leaving the key.
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    /// Content fields (defined with the content codecs).
    static void Describe(RecordFields<Keyframe>& r);
};

struct AnimationCurve {
    /// In ascending time.
    std::vector<Keyframe> keys;

    /// The curve's value at `time`; 0 without keys.
    float Evaluate(float time) const;
    /// A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);

    static void Describe(RecordFields<AnimationCurve>& r);
};

}  // namespace engine

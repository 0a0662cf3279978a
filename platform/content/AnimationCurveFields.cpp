// The content fields of the keyframed curve, kept beside the codecs so the curve's header
// stays light.
#include "platform/base/AnimationCurve.h"
#include "platform/core/FieldCodec.h"

namespace engine {

void Keyframe::Describe(RecordFields<Keyframe>& r) {
    r.Field("time", &Keyframe::time)
        .Field("value", &Keyframe::value)
        .Field("inTangent", &Keyframe::inTangent)
        .Field("outTangent", &Keyframe::outTangent);
}

void AnimationCurve::Describe(RecordFields<AnimationCurve>& r) {
    r.Field("keys", &AnimationCurve::keys);
}

}  // namespace engine

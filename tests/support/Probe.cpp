#include "support/Probe.h"

#include "platform/content/TypeBuilder.h"

namespace engine::testing {

RS_DEFINE(Probe, "engine.testing") {
    type.Field("label", &Probe::label);
}

}  // namespace engine::testing

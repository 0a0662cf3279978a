/*
 * Registers Probe and exposes its label as a field.
 */
#include "support/Probe.h"

#include "platform/core/TypeBuilder.h"

namespace engine::testing {

RS_DEFINE(Probe, "engine.testing") {
    type.Field("label", &Probe::label);
}

}  // namespace engine::testing

/*
 * Names the burst's time, count, cycles and interval to the RecordFields passed in, pairing each
 * with its member.
 */
#include "platform/scene/ParticleBurst.h"

#include "platform/core/FieldCodec.h"

namespace engine {

void ParticleBurst::Describe(RecordFields<ParticleBurst>& r) {
    r.Field("time", &ParticleBurst::time)
        .Field("count", &ParticleBurst::count)
        .Field("cycles", &ParticleBurst::cycles)
        .Field("interval", &ParticleBurst::interval);
}

}  // namespace engine

#pragma once
// One look of a stone brick: the parts that break off it, in breaking order.

#include "platform/core/Behaviour.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/ParticleSystem.h"

#include <vector>

namespace ZarvoGame {

class StoneController : public engine::Behaviour {
    RS_OBJECT(StoneController, engine::Behaviour)
public:
    struct StoneParts {
        std::vector<engine::Ref<engine::ParticleSystem>> listOfStoneParticles;
        std::vector<engine::Ref<engine::Rigidbody>> listOfStoneBodies;

        static void Describe(engine::RecordFields<StoneParts>& r);
    };

    StoneParts stoneParts;
};

}  // namespace ZarvoGame

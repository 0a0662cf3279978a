/*
 * Ties the stone look's data to the names it is registered under; the nested record lists its two
 * vectors itself through Describe.
 */
#include "shooter/StoneController.h"

#include "platform/core/TypeBuilder.h"

namespace ZarvoGame {

void StoneController::StoneParts::Describe(engine::RecordFields<StoneParts>& r) {
    r.Field("listOfStoneParticles", &StoneParts::listOfStoneParticles)
        .Field("listOfStoneBodies", &StoneParts::listOfStoneBodies);
}

RS_DEFINE(StoneController, "ZarvoGame") {
    type.Field("stoneParts", &StoneController::stoneParts);
}

}  // namespace ZarvoGame

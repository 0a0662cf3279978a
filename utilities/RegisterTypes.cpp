/*
 * Registers the types defined in the utilities by requesting their StaticType.
 */
#include "utilities/RegisterTypes.h"

#include "utilities/RayCaster.h"

namespace ringshot::utilities {

void RegisterTypes() {
    ZarvoGame::Utilities::RayCaster::StaticType();
}

}  // namespace ringshot::utilities

/*
 * Registers JSONParce through a call to its StaticType, result unused.
 */
#include "ringsave/RegisterTypes.h"

#include "ringsave/JSONParce.h"

namespace ringshot::ringsave {

void RegisterTypes() {
    ZarvoGame::JSONParce::StaticType();
}

}  // namespace ringshot::ringsave

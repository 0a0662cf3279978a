/*
 * Registers JSONParce with its singleton fields; its three lifecycle methods do nothing.
 */
#include "ringsave/JSONParce.h"

namespace ZarvoGame {

RS_DEFINE(JSONParce, "ZarvoGame") { RegisterSingletonFields(type); }

void JSONParce::Awake() {}
void JSONParce::OnLevelStart() {}
void JSONParce::OnApplicationQuit() {}

}  // namespace ZarvoGame

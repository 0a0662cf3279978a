/*
 * Registers the language manager with the engine's type system; only the singleton fields are set
 * up.
 */
#include "menus/LanguageManager.h"

namespace ZarvoGame::Managers {

RS_DEFINE(LanguageManager, "ZarvoGame.Managers") {
    RegisterSingletonFields(type);
}

}  // namespace ZarvoGame::Managers

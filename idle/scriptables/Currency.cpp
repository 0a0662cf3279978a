/*
 * Registers the carried item's template and derives the currency's text name from its asset path.
 */
#include "idle/scriptables/Currency.h"

#include "platform/core/TypeBuilder.h"

namespace ZarvoGame::IdleSystem::Scriptables {

RS_DEFINE(Currency, "ZarvoGame.IdleSystem.Scriptables") {
    type.Field("resourceItem", &Currency::resourceItem);
}

std::string Currency::Name() const {
    const std::string& path = assetPath();
    const auto slash = path.find_last_of('/');
    // "a/b/Gold" gives "Gold"; a path without a slash is returned whole.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace ZarvoGame::IdleSystem::Scriptables

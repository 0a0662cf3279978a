#include "platform/scene/UniqueId.h"

#include "platform/core/TypeBuilder.h"

namespace engine {

// Registers the id as a field under the type name UniqueId.
RS_DEFINE(UniqueId, "ZarvoGame.Utilities") {
    type.Field("uniqueId", &UniqueId::uniqueId);
}

}  // namespace engine

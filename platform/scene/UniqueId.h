#pragma once
// A text that names one scene object across runs: authored in content, copied with the object,
// never made up at load. Save files key their records by it.

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

#include <string>

namespace engine {

class UniqueId : public Behaviour {
    RS_OBJECT(UniqueId, Behaviour)
public:
    std::string uniqueId;
};

}  // namespace engine

namespace ZarvoGame::Utilities {
using UniqueId = engine::UniqueId;
}

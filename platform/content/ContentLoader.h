#pragma once
// Builds scene objects from the content format:
//
//   {"objects": [
//     {"id": 1, "name": "Turret", "parent": null, "active": true, "tag": "Player", "layer": 0,
//      "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//      "components": [{"type": "PlayerController", "id": 2, "enabled": true,
//                      "fields": {"ball": {"asset": "Templates/Ball"}, "barrel": {"ref": 3}}}]}]}
//
// Objects list parents before their children. References are {"ref": id} inside the file and
// {"asset": "Path/Name"} to assets; bound callbacks are [{"target": {"ref": id}, "method": "Name"}].

#include "platform/content/LoadContext.h"
#include "platform/core/SceneObject.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <vector>

namespace engine {

class ContentLoader {
public:
    /// Builds the objects, not yet live; throws ContentError naming the JSON path of a fault.
    static std::vector<std::unique_ptr<SceneObject>> BuildObjects(const nlohmann::json& document,
                                                                  LoadContext& ctx);
    /// Reads the fields of `object` from a {"field": value} object.
    static void ReadFields(Object& object, const nlohmann::json& fields, LoadContext& ctx);
};

}  // namespace engine

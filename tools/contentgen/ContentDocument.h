#pragma once
// Builds a content file (scene or template) in code: objects with ids, parents, poses and
// components, and the reference forms of the content format.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace contentgen {

using json = nlohmann::ordered_json;
using Id = long long;

class ContentDocument {
public:
    /// Adds an object (after its parent) and returns its id.
    Id Object(const std::string& name, std::optional<Id> parent = std::nullopt);
    /// Adds a component and returns its id.
    Id Component(Id object, const std::string& type, json fields = json::object(), bool enabled = true);
    /// Sets a property of an object: "position", "rotation", "scale", "tag", "layer", "active".
    void Set(Id object, const std::string& key, json value);
    /// Sets (or replaces) one field of a component added earlier.
    void SetField(Id component, const std::string& field, json value);

    /// A listener on `holder` that makes `calls` on each raise of the channel "Events/<channel>".
    Id ChannelListener(Id holder, const std::string& channel, json calls);
    /// The same on a new child of `parent` named "<channel>Listener"; returns the object.
    Id ChannelListenerObject(Id parent, const std::string& channel, json calls);

    /// {"objects": [...]}, with "type" first for templates.
    json ToJson(const std::optional<std::string>& assetType = std::nullopt) const;

    static json Ref(Id id) { return json{{"ref", id}}; }
    static json Asset(const std::string& path) { return json{{"asset", path}}; }
    static json Call(Id target, const std::string& method) {
        return json{{"target", Ref(target)}, {"method", method}};
    }
    static json Call(Id target, const std::string& method, json arg) {
        return json{{"target", Ref(target)}, {"method", method}, {"arg", std::move(arg)}};
    }
    static json AssetCall(const std::string& path, const std::string& method) {
        return json{{"target", Asset(path)}, {"method", method}};
    }

private:
    json* FindComponent(Id id);
    std::vector<json> objects_;
    Id next_ = 1;
};

}  // namespace contentgen

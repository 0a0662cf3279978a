/*
 * Builds up a content file in memory as a list of JSON objects, each holding its own array of
 * components, and hands it out whole through ToJson. Objects and components draw their ids from
 * one counter, so an id names one thing across the document. Later calls find their target by
 * searching for that id, which means a thing must be added before it can be changed.
 */
#include "ContentDocument.h"

#include <stdexcept>

namespace contentgen {

Id ContentDocument::Object(const std::string& name, std::optional<Id> parent) {
    const Id id = next_++;
    json o;
    o["id"] = id;
    o["name"] = name;
    if (parent) o["parent"] = *parent;
    o["components"] = json::array();
    objects_.push_back(std::move(o));
    return id;
}

Id ContentDocument::ChannelListener(Id holder, const std::string& channel, json calls) {
    return Component(holder, "GameEventListener",
                     {{"gameEvent", Asset("Events/" + channel)}, {"boundEventResponse", std::move(calls)}});
}

Id ContentDocument::ChannelListenerObject(Id parent, const std::string& channel, json calls) {
    const Id holder = Object(channel + "Listener", parent);
    ChannelListener(holder, channel, std::move(calls));
    return holder;
}

// Empty fields are left out of the output, and "enabled" is written only when false. The id is
// drawn after the object is found, so a throw uses none up.
Id ContentDocument::Component(Id object, const std::string& type, json fields, bool enabled) {
    for (json& o : objects_) {
        if (o["id"] != object) continue;
        const Id id = next_++;
        json c;
        c["type"] = type;
        c["id"] = id;
        if (!enabled) c["enabled"] = false;
        if (!fields.empty()) c["fields"] = std::move(fields);
        o["components"].push_back(std::move(c));
        return id;
    }
    throw std::logic_error("no object " + std::to_string(object));
}

void ContentDocument::Set(Id object, const std::string& key, json value) {
    for (json& o : objects_)
        if (o["id"] == object) {
            o[key] = std::move(value);
            return;
        }
    throw std::logic_error("no object " + std::to_string(object));
}

// The pointer leads into a component array, and adding a component may move it, so use it at once.
json* ContentDocument::FindComponent(Id id) {
    for (json& o : objects_)
        for (json& c : o["components"])
            if (c["id"] == id) return &c;
    return nullptr;
}

// Also works on a component added without fields: indexing creates the missing "fields" object.
void ContentDocument::SetField(Id component, const std::string& field, json value) {
    json* c = FindComponent(component);
    if (!c) throw std::logic_error("no component " + std::to_string(component));
    (*c)["fields"][field] = std::move(value);
}

json ContentDocument::ToJson(const std::optional<std::string>& assetType) const {
    json document;
    if (assetType) document["type"] = *assetType;
    document["objects"] = objects_;
    return document;
}

}  // namespace contentgen

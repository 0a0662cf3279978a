/*
 * Each engine callback appends "name.moment" to one static list, so the order of calls across
 * several objects can be checked in one place.
 */
#pragma once
// A behaviour that records every call moment it receives into a shared journal.

#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

#include <string>
#include <vector>

namespace engine::testing {

class Probe : public Behaviour {
    RS_OBJECT(Probe, Behaviour)
public:
    // Lives until the program ends and is not cleared here, so entries from earlier tests remain
    // until a caller clears it.
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }
    std::string label;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }

private:
    void Note(const char* moment) {
        // An empty label falls back to the object's name: "Bob" gives "Bob.Awake".
        Journal().push_back((label.empty() ? GetSceneObject().Name() : label) + "." + moment);
    }
};

}  // namespace engine::testing

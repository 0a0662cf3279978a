/*
 * Turns each contact callback a behaviour receives into an Entry appended to one growing list, so
 * a test can step the world and afterwards ask what happened, how often and in which order. The
 * six overrides feed two Add overloads, one for collisions and one for triggers, and the queries
 * match on the text label passed there. Nothing here clears the list, so counts run over the
 * recorder's whole life.
 */
#pragma once
// A behaviour that records the contact callbacks it receives and what was on the other side.

#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

#include <string>
#include <vector>

namespace engine::testing {

/// Records "Enter", "Stay", "Exit", "TriggerEnter", ... with what was on the other side.
class ContactRecorder : public Behaviour {
public:
    struct Entry {
        std::string what;
        std::string other;  // name of the other collider's object
        std::string otherTag;
        int otherLayer = -1;
        Ref<Collider> otherCollider;
        Ref<Rigidbody> otherBody;
        int contactCount = 0;
        glm::vec3 normal{0.0f};
        glm::vec3 relativeVelocity{0.0f};
    };
    std::vector<Entry> entries;

    void OnCollisionEnter(const Collision& c) override { Add("Enter", c); }
    void OnCollisionStay(const Collision& c) override { Add("Stay", c); }
    void OnCollisionExit(const Collision& c) override { Add("Exit", c); }
    void OnTriggerEnter(Collider& other) override { Add("TriggerEnter", other); }
    void OnTriggerStay(Collider& other) override { Add("TriggerStay", other); }
    void OnTriggerExit(Collider& other) override { Add("TriggerExit", other); }

    int Count(const std::string& what) const {
        int n = 0;
        for (const Entry& e : entries) n += e.what == what;
        return n;
    }
    // Null when no such call was recorded. The pointer leads into entries, so a later callback
    // that grows the vector can leave it dangling; read it before stepping again.
    const Entry* First(const std::string& what) const {
        for (const Entry& e : entries)
            if (e.what == what) return &e;
        return nullptr;
    }
    /// The calls in order with repeats of the same call folded: "Enter", "Stay", "Exit".
    std::vector<std::string> Phases() const {
        std::vector<std::string> phases;
        // Only neighbours fold: Enter, Stay, Stay, Exit gives three phases, but Enter, Exit, Enter
        // also stays three.
        for (const Entry& e : entries)
            if (phases.empty() || phases.back() != e.what) phases.push_back(e.what);
        return phases;
    }

private:
    void Add(const char* what, const Collision& c) {
        // The values go in by position, so their order must follow the fields of Entry. Without
        // contact points the normal is zero, since there is no contact 0 to read.
        Entry e{what,
                c.gameObject() ? c.gameObject()->Name() : "",
                c.tag(),
                c.layer(),
                c.otherCollider,
                c.otherBody,
                c.contactCount(),
                c.contactCount() ? c.GetContact(0).normal : glm::vec3(0.0f),
                c.relativeVelocity()};
        entries.push_back(e);
    }
    // A trigger callback passes only the other collider, so contactCount, normal and
    // relativeVelocity keep their defaults.
    void Add(const char* what, Collider& other) {
        Entry e;
        e.what = what;
        e.other = other.GetSceneObject().Name();
        e.otherTag = other.GetSceneObject().tag();
        e.otherLayer = other.GetSceneObject().layer();
        e.otherCollider = Ref<Collider>(&other);
        e.otherBody = Ref<Rigidbody>(other.attachedRigidbody());
        entries.push_back(e);
    }
};

}  // namespace engine::testing

#pragma once
// A stored scene object (with children) that is copied into scenes at run time.
// The prototype is never live: it gets no call moments.

#include "platform/core/DataAsset.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class ObjectTemplate final : public DataAsset {
    RS_OBJECT(ObjectTemplate, DataAsset)
public:
    ObjectTemplate();
    ~ObjectTemplate() override;

    /// The prototype, to read; copy it with Instantiate.
    const SceneObject* root() const { return root_.get(); }
    /// The prototype, to change: every template's copy check runs again (see Generation).
    SceneObject* root() {
        Changed();
        return root_.get();
    }
    void SetRoot(std::unique_ptr<SceneObject> root);

    /// Moves on whenever any template may have changed: one is made, destroyed, given a root
    /// or handed out for a change. What is worked out from a template and the templates it
    /// refers to holds as long as this stays the same.
    static std::uint64_t Generation();
    /// A copy's check of the templates it refers to (ObjectCloner::FindTemplateCycle), kept
    /// with the Generation it was made at (0: never checked).
    struct CycleCheck {
        std::uint64_t generation = 0;
        std::string fault;  // empty: the copy may be made
    };
    CycleCheck& cycleCheck() const { return cycleCheck_; }
    /// Makes a template from code: an empty prototype named `name`.
    static std::unique_ptr<ObjectTemplate> CreateEmpty(const std::string& name);

private:
    static void Changed();

    std::unique_ptr<SceneObject> root_;
    mutable CycleCheck cycleCheck_;
};

}  // namespace engine

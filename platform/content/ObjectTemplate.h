#pragma once
// A stored scene object (with children) that is copied into scenes at run time.
// The prototype is never live: it gets no call moments.

#include "platform/core/DataAsset.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

#include <memory>

namespace engine {

class ObjectTemplate final : public DataAsset {
    RS_OBJECT(ObjectTemplate, DataAsset)
public:
    ObjectTemplate();
    ~ObjectTemplate() override;

    /// The prototype; copy it with Instantiate.
    SceneObject* root() const { return root_.get(); }
    void SetRoot(std::unique_ptr<SceneObject> root);
    /// Makes a template from code: an empty prototype named `name`.
    static std::unique_ptr<ObjectTemplate> CreateEmpty(const std::string& name);

private:
    std::unique_ptr<SceneObject> root_;
};

}  // namespace engine

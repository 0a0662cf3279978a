#pragma once
// Routes pointer and touch input to user-interface controls and keeps the selected object.
// A scene normally holds exactly one.

#include "platform/content/TypeRegistry.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace engine {

class UiEventDispatcher : public Behaviour {
    RS_OBJECT(UiEventDispatcher, Behaviour)
public:
    /// The dispatcher that handles input now (the most recently enabled one).
    static UiEventDispatcher* current();

    SceneObject* currentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(SceneObject* object) { selected_ = object; }

    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<SceneObject> selected_;
};

}  // namespace engine

#pragma once
// A titled value with increase and decrease buttons stepping it by `changeRatio` inside
// `minValue`..`maxValue`.

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Text.h"

#include <string>

namespace Game::Scripts::UI::Components {

class EditorInputField : public engine::Behaviour {
    RS_OBJECT(EditorInputField, engine::Behaviour)
public:
    std::string title;
    float value = 0.0f;
    float changeRatio = 0.0f;
    engine::Ref<engine::Text> titleTxtMesh;
    engine::Ref<engine::Text> valueTxtMesh;
    float minValue = 0.0f;
    float maxValue = 0.0f;

    void Start() override;
    /// Sets the value as given (not limited to the range) and shows it.
    void SetValue(float newValue);
    float GetValue() const { return value; }
    void OnIncreaseButtonTapped0();
    void OnDecreaseButtonTapped0();

private:
    float Limit(float x) const;
    void ShowValue();
};

}  // namespace Game::Scripts::UI::Components

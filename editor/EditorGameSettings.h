#pragma once
// The editor's tuning page: owns the level picker and lists the level templates' names in it.
// No value widget is tied to the game's tuning values, so its change handlers do nothing.

#include "editor/RangeInputField.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Dropdown.h"

namespace Game::Scripts::UI::Editors {

class EditorGameSettings : public engine::Behaviour {
    RS_OBJECT(EditorGameSettings, engine::Behaviour)
public:
    engine::Ref<engine::Dropdown> levelsDropdown;

    void Start() override;
    void OnRangeInputFieldChanged(Components::RangeInputField* rangeInputField);
    void OnToggleValueChanged(bool value);
    void GetProperties();
    void SetProperties();
};

}  // namespace Game::Scripts::UI::Editors

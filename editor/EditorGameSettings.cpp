#include "editor/EditorGameSettings.h"

#include "level/LevelSettings.h"
#include "platform/core/TypeBuilder.h"

namespace Game::Scripts::UI::Editors {

RS_DEFINE(EditorGameSettings, "Game.Scripts.UI.Editors") {
    type.Field("levelsDropdown", &EditorGameSettings::levelsDropdown)
        .Method("OnRangeInputFieldChanged", &EditorGameSettings::OnRangeInputFieldChanged)
        .Method("OnToggleValueChanged", &EditorGameSettings::OnToggleValueChanged)
        .Method("GetProperties", &EditorGameSettings::GetProperties)
        .Method("SetProperties", &EditorGameSettings::SetProperties);
}

void EditorGameSettings::Start() {
    std::vector<std::string> names;
    if (auto* settings = LevelManagement::LevelSettings::Current())
        for (const auto& level : settings->allLevelTemplates)
            if (auto* tpl = level.Get()) names.push_back(tpl->Name());
    if (auto* dropdown = levelsDropdown.Get()) {
        dropdown->ClearOptions();
        dropdown->AddOptions(names);
    }
}

void EditorGameSettings::OnRangeInputFieldChanged(Components::RangeInputField*) {}
void EditorGameSettings::OnToggleValueChanged(bool) {}
void EditorGameSettings::GetProperties() {}
void EditorGameSettings::SetProperties() {}

}  // namespace Game::Scripts::UI::Editors

#include "GameStateDump.h"

#include "StateDump.h"
#include "level/LevelManager.h"
#include "menus/MenuManager.h"
#include "platform/core/EnumReflection.h"

namespace ringshot {

using Game::Scripts::LevelManagement::Level;
using Game::Scripts::LevelManagement::LevelManager;
using ZarvoGame::Managers::MenuManager;

void AddGameStateSections() {
    StateDump::Add("level", [] {
        nlohmann::json level = nlohmann::json::object();
        LevelManager* manager = engine::SceneObject::FindObjectOfType<LevelManager>(true);
        if (!manager) return level;
        level["index"] = manager->CurrentLevelIdx();
        level["displaying"] = manager->DisplayingLevelIdx();
        level["random"] = manager->IsLevelRandomly();
        if (Level* current = manager->CurrentLevel())
            level["state"] = std::string(engine::EnumInfo<Level::State>::Name(current->state));
        if (engine::ObjectTemplate* tpl = manager->CurrentTemplate()) level["template"] = tpl->Name();
        return level;
    });
    StateDump::Add("panels", [] {
        nlohmann::json panels = nlohmann::json::array();
        MenuManager* menu = engine::SceneObject::FindObjectOfType<MenuManager>(true);
        if (!menu) return panels;
        for (Game::Scripts::UI::Panel* panel :
             std::initializer_list<Game::Scripts::UI::Panel*>{menu->GamePanel(), menu->SettingsPanel(), menu->LevelSucceededPanel(),
                                                              menu->LevelFailedPanel(), menu->TutorialPanel(), menu->EditorPanel()})
            if (panel && panel->GetSceneObject().activeInHierarchy()) panels.push_back(panel->GetSceneObject().Name());
        return panels;
    });
}

}  // namespace ringshot

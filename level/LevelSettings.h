#pragma once
// The catalogue of level templates: every template, the play order and the random pool,
// which a remote level order can replace at start.

#include "framework/BaseSettings.h"
#include "level/LevelOrders.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"

#include <map>
#include <string>
#include <vector>

namespace Game::Scripts::LevelManagement {

using TemplateList = std::vector<engine::Ref<engine::ObjectTemplate>>;

class LevelSettings : public ZarvoGame::Settings::BaseSettings<LevelSettings> {
    RS_OBJECT(LevelSettings, ZarvoGame::Settings::BaseSettings<LevelSettings>)
public:
    int totalLevelCount = 0;
    std::string remoteLevelOrdersKey = "level_orders";
    std::string levelTemplatesFolder = "Assets/Game/Prefabs/Resources/Levels";
    TemplateList allLevelTemplates;
    TemplateList editorSortedLevelTemplates;
    TemplateList editorRandomLevelTemplates;
    TemplateList sortedLevelTemplates;
    TemplateList randomLevelTemplates;

    void OnLoaded() override { InitFields(); }
    /// Builds the name lookup and resets the lists in force to the authored ones.
    void InitFields();
    /// Replaces the play order and the random pool by the remote order, when there is one.
    void SortLevelsIfRemoteConfigExist();
    /// Refills the catalogue from the level folder of the loadable resources.
    void LoadAllLevelTemplates();

    const LevelOrders& remoteLevelOrders() const { return remoteLevelOrders_; }

private:
    /// The templates `names` map to, in order; unknown names are skipped.
    TemplateList Lookup(const std::vector<std::string>& names) const;

    std::map<std::string, engine::Ref<engine::ObjectTemplate>> lookupTemplates_;
    LevelOrders remoteLevelOrders_;
    TemplateList allLevelTemplates_;
};

}  // namespace Game::Scripts::LevelManagement

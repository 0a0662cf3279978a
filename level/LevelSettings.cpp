/*
 * Holds the level lists in force and lets a remote order replace them. InitFields builds the name
 * lookup and copies the authored lists; SortLevelsIfRemoteConfigExist then parses the remote
 * value, checks its shape and turns its names into templates through Lookup. InitFields has to run
 * first, since the lookup is empty before it, and running it again brings the authored lists back.
 * A remote value that fails a check leaves both lists as they were.
 */
#include "level/LevelSettings.h"

#include "platform/base/Log.h"
#include "platform/content/Resources.h"
#include "platform/core/TypeBuilder.h"
#include "platform/services/RemoteConfig.h"
#include "platform/storage/BoundedJson.h"

#include <nlohmann/json.hpp>

namespace Game::Scripts::LevelManagement {

RS_DEFINE(LevelSettings, "Game.Scripts.LevelManagement") {
    type.Field("totalLevelCount", &LevelSettings::totalLevelCount)
        .Field("remoteLevelOrdersKey", &LevelSettings::remoteLevelOrdersKey)
        .Field("levelTemplatesFolder", &LevelSettings::levelTemplatesFolder)
        .Field("allLevelTemplates", &LevelSettings::allLevelTemplates)
        .Field("editorSortedLevelTemplates", &LevelSettings::editorSortedLevelTemplates)
        .Field("editorRandomLevelTemplates", &LevelSettings::editorRandomLevelTemplates)
        .Method("LoadAllLevelTemplates", &LevelSettings::LoadAllLevelTemplates);
}

// The authored lists are copied and not changed, so a remote order replaces only the lists in
// force.
void LevelSettings::InitFields() {
    lookupTemplates_.clear();
    for (const auto& tpl : allLevelTemplates)
        if (tpl) lookupTemplates_.emplace(tpl->Name(), tpl);  // a second entry of a name is rejected
    sortedLevelTemplates = editorSortedLevelTemplates;
    randomLevelTemplates = editorRandomLevelTemplates;
}

// Names ["A", "X", "A"] with X unknown give A twice: the order and repeats of the input are kept.
TemplateList LevelSettings::Lookup(const std::vector<std::string>& names) const {
    TemplateList found;
    for (const std::string& name : names)
        if (auto it = lookupTemplates_.find(name); it != lookupTemplates_.end()) found.push_back(it->second);
    return found;
}

void LevelSettings::SortLevelsIfRemoteConfigExist() {
    const auto value = Vantrock::RemoteConfig::GetString(remoteLevelOrdersKey);
    // No remote value is a normal case, so it returns without a warning.
    if (!value || value->empty()) return;
    nlohmann::json document;
    std::string error;
    const engine::JsonRead read = engine::ParseBoundedJson(*value, document, error);
    if (read == engine::JsonRead::NotJson) {
        engine::Log::Warning("Remote level order \"{}\" is not valid JSON; the authored order stays",
                             remoteLevelOrdersKey);
        return;
    }
    if (read != engine::JsonRead::Parsed) {
        engine::Log::Warning("Remote level order \"{}\" is refused ({}); the authored order stays",
                             remoteLevelOrdersKey, error);
        return;
    }
    if (document.is_null()) return;
    auto isNames = [&](const char* member) {
        // The member is tested with contains first, because operator[] on a non-const JSON object
        // would insert a missing key as null.
        if (!document.contains(member) || !document[member].is_array()) return false;
        for (const auto& name : document[member])
            if (!name.is_string()) return false;
        return true;
    };
    // Both arrays must be there, so a half-sent value cannot reorder the game.
    if (!document.is_object() || !isNames("defaults") || !isNames("randoms")) {
        engine::Log::Warning(
            "Remote level order \"{}\" must be an object with the string arrays \"defaults\" and "
            "\"randoms\"; "
            "the authored order stays",
            remoteLevelOrdersKey);
        return;
    }
    // The conversion to strings cannot meet another type here, as isNames has checked each
    // element.
    remoteLevelOrders_.defaults = document["defaults"].get<std::vector<std::string>>();
    remoteLevelOrders_.randoms = document["randoms"].get<std::vector<std::string>>();
    // The two lists are replaced independently. An empty array, or one whose names are all
    // unknown, keeps the current list, so the remote order cannot leave the game without levels it
    // had.
    if (!remoteLevelOrders_.defaults.empty()) {
        TemplateList sorted = Lookup(remoteLevelOrders_.defaults);
        if (!sorted.empty()) sortedLevelTemplates = std::move(sorted);
    }
    if (!remoteLevelOrders_.randoms.empty()) {
        TemplateList randoms = Lookup(remoteLevelOrders_.randoms);
        if (!randoms.empty()) randomLevelTemplates = std::move(randoms);
    }
}

void LevelSettings::LoadAllLevelTemplates() {
    // Only the last path part is passed on: "Assets/Game/Prefabs/Resources/Levels" becomes
    // "Levels". A folder without a slash is used whole.
    const std::size_t slash = levelTemplatesFolder.find_last_of('/');
    const std::string folder =
        slash == std::string::npos ? levelTemplatesFolder : levelTemplatesFolder.substr(slash + 1);
    TemplateList found;
    for (engine::ObjectTemplate* tpl : engine::Resources::LoadAll<engine::ObjectTemplate>(folder))
        found.push_back(tpl);
    allLevelTemplates = found;
    allLevelTemplates_ = found;
    totalLevelCount = static_cast<int>(found.size());
}

}  // namespace Game::Scripts::LevelManagement

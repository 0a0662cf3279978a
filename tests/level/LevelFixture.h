/*
 * Gives level tests a fresh, isolated world. SetUp empties the asset database, preferences and
 * remote values, points both storage roots at temporary folders and registers the event channels;
 * MakeCatalogue then builds levels wired to those channels. A test sets any saved preferences it
 * needs, asks for the LevelManager and steps the world, in that order, so that the manager finds
 * catalogue and saved state ready when it loads.
 */
#pragma once
// A level catalogue built in code: templates "Level 1".."Level N" with a Level on their root
// wired to shared channels, a random pool, and a clean preferences store and data folder.

#include "framework/events/GameEvent.h"
#include "level/Level.h"
#include "level/LevelManager.h"
#include "level/LevelSettings.h"
#include "platform/content/AssetDatabase.h"
#include "platform/services/RemoteConfig.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace engine::testing {

using namespace Game::Scripts::LevelManagement;
using ZarvoGame::EventBroadcastSystem::Events::GameEvent;

class LevelFixture : public ::testing::Test {
protected:
    void SetUp() override {
        AssetDatabase::Clear();
        AssetDatabase::SetRoot(content.str());
        DataFolder::SetRoot(data.path());
        Preferences::DeleteAll();
        Vantrock::RemoteConfig::Clear();
        // These names are also the keys used in AddTemplate and by the tests. Looking up a
        // misspelt key in the map would insert a null channel instead of failing.
        for (const char* name : {"Load", "Start", "Success", "BeforeSuccess", "Fail", "BeforeFail"}) {
            auto* channel = static_cast<GameEvent*>(
                AssetDatabase::Add(std::string("Events/") + name, std::make_unique<GameEvent>()));
            channels[name] = channel;
            channel->SetName(name);
        }
    }
    void TearDown() override {
        AssetDatabase::Clear();
        Preferences::DeleteAll();
        Vantrock::RemoteConfig::Clear();
        DataFolder::ResetRoot();
    }

    ObjectTemplate* AddTemplate(const std::string& name, bool beforeSuccess = true) {
        auto tpl = ObjectTemplate::CreateEmpty(name);
        Level* level = tpl->root()->AddComponent<Level>();
        level->hasLevelBeforeSuccess = beforeSuccess;
        level->levelEvents.onLevelLoad = channels["Load"];
        level->levelEvents.onLevelStart = channels["Start"];
        level->levelEvents.onLevelSuccess = channels["Success"];
        level->levelEvents.onLevelBeforeSuccess = channels["BeforeSuccess"];
        level->levelEvents.onLevelFail = channels["Fail"];
        level->levelEvents.onLevelBeforeFail = channels["BeforeFail"];
        return static_cast<ObjectTemplate*>(AssetDatabase::Add("Levels/" + name, std::move(tpl)));
    }

    /// `sorted` levels in play order and `randoms` more in the random pool.
    LevelSettings* MakeCatalogue(int sorted, int randoms) {
        // Numbers run on from the ordered list into the pool: MakeCatalogue(3, 2) puts Level 1 to
        // 3 in order and Level 4 and 5 in the pool.
        auto settings = std::make_unique<LevelSettings>();
        for (int i = 1; i <= sorted + randoms; ++i) {
            ObjectTemplate* tpl = AddTemplate("Level " + std::to_string(i));
            settings->allLevelTemplates.push_back(tpl);
            (i <= sorted ? settings->editorSortedLevelTemplates : settings->editorRandomLevelTemplates)
                .push_back(tpl);
        }
        settings->InitFields();
        return static_cast<LevelSettings*>(
            AssetDatabase::Add("Resources/LevelSettings", std::move(settings)));
    }

    /// Counts the raises of a channel.
    struct Counter : ZarvoGame::EventBroadcastSystem::Listeners::IGameEventListener<
                         ZarvoGame::EventBroadcastSystem::Types::Void> {
        // A channel holds the address of its counter, which lives on the test's stack, so a test
        // must unregister it before its body ends.
        int raised = 0;
        void OnEventRaised(ZarvoGame::EventBroadcastSystem::Types::Void) override { ++raised; }
    };

    // Gives the template's name, or an empty string when no level is current.
    std::string LoadedName() const {
        Level* level = LevelManager::Instance()->CurrentLevel();
        return level ? LevelManager::Instance()->CurrentTemplate()->Name() : "";
    }

    // Members are destroyed in reverse order, so the world goes before the channel map and the
    // folders.
    TempFolder content, data;
    // The asset database was handed ownership of the channels; these pointers are not to be used
    // after TearDown clears it.
    std::map<std::string, GameEvent*> channels;
    TestWorld world;
};

}  // namespace engine::testing

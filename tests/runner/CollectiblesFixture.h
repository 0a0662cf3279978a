/*
 * Prepares the state that collectible tests share: assets go into the global asset database, a
 * counter listens on the currency channel, and a helper connects the manager to both. SetUp() and
 * TearDown() each wipe preferences, so saved amounts cannot pass from one test to the next. A test
 * calls Manager() with the world it steps, then reads changes.raised.
 */
#pragma once
// A clean preferences store, a change channel that counts its raises, and the two item
// definitions listed by their type's value.

#include "framework/events/GameEvent.h"
#include "framework/events/IGameEventListener.h"
#include "platform/content/AssetDatabase.h"
#include "platform/storage/Preferences.h"
#include "runner/CollectibleItem.h"
#include "runner/CollectibleManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine::testing {

using Game::Scripts::Play::Collectibles::CollectibleItem;
using Game::Scripts::Play::Collectibles::CollectibleManager;
using Game::Scripts::Play::Collectibles::CurrencyItem;
using ItemType = CollectibleItem::Type;

class CollectiblesFixture : public ::testing::Test {
protected:
    struct Counter : ZarvoGame::EventBroadcastSystem::Listeners::IGameEventListener<
                         ZarvoGame::EventBroadcastSystem::Types::Void> {
        int raised = 0;
        void OnEventRaised(ZarvoGame::EventBroadcastSystem::Types::Void) override { ++raised; }
    };

    void SetUp() override {
        Preferences::DeleteAll();
        // The database takes ownership through the unique_ptr; the fixture keeps a plain pointer,
        // which is good until Clear().
        channel = static_cast<ZarvoGame::EventBroadcastSystem::Events::GameEvent*>(AssetDatabase::Add(
            "Events/CurrencyChange", std::make_unique<ZarvoGame::EventBroadcastSystem::Events::GameEvent>()));
        channel->RegisterListener(&changes);
        noneItem = Item("Items/Nothing", ItemType::None);
        gemItem = Item("Items/Gem", ItemType::CollectibleType1);
    }
    void TearDown() override {
        // Must come before Clear(), which empties the database that owns the channel. The null
        // check covers a SetUp() that ended before the channel existed.
        if (channel) channel->UnregisterListener(&changes);
        AssetDatabase::Clear();
        Preferences::DeleteAll();
    }

    static CollectibleItem* Item(const std::string& path, ItemType type) {
        auto item = std::make_unique<CollectibleItem>();
        item->type = type;
        return static_cast<CollectibleItem*>(AssetDatabase::Add(path, std::move(item)));
    }

    /// The one manager, wired to the channel and both items, past its first frame.
    CollectibleManager* Manager(TestWorld& in) {
        CollectibleManager* manager = CollectibleManager::Instance();
        // The fields are filled before Step(), so the manager's first frame already sees the
        // channel and both items.
        manager->onCurrencyChange = channel;
        manager->allCollectableItems = {noneItem, gemItem};
        in.Step();
        return manager;
    }

    TestWorld world;
    ZarvoGame::EventBroadcastSystem::Events::GameEvent* channel = nullptr;
    Counter changes;
    CollectibleItem* noneItem = nullptr;
    CollectibleItem* gemItem = nullptr;
};

}  // namespace engine::testing

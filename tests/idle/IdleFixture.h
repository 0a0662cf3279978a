#pragma once
// A small idle economy built in code: currencies with item templates, producers, an inventory,
// storages and a player, with a save-file store in a fresh data folder and a wall clock the
// test moves by hand.

#include "idle/buildings/ProducerBuilding.h"
#include "idle/buildings/storages/OutputStorage.h"
#include "idle/buildings/storages/PlayerStorage.h"
#include "idle/configs/IdleInventory.h"
#include "idle/objects/IdlePlayer.h"
#include "idle/objects/ResourceItem.h"
#include "platform/base/WallClock.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/Instantiate.h"
#include "platform/physics/BoxCollider.h"
#include "platform/storage/SaveFiles.h"
#include "platform/storage/StorageSystem.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine::testing {

using namespace ZarvoGame::IdleSystem;
using Buildings::ProducerBuilding;
using Buildings::Storages::OutputStorage;
using Buildings::Storages::PlayerStorage;
using Configs::IdleInventory;
using Objects::IdlePlayer;
using Objects::ResourceItem;
using Scriptables::Currency;
using Scriptables::Producer;
using Scriptables::Storage;
using Scriptables::Upgrade;

class IdleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        StorageSystem::Instance().Open(data.path());
        WallClock::Install(&clock);
        coin = MakeCurrency("Idle/Coin");
        gem = MakeCurrency("Idle/Gem");
        stackLimit = Add<Storage>("Idle/Stack");
        stackLimit->maxStackAmount = 10;
        world.reset();
        world = std::make_unique<TestWorld>();
    }
    void TearDown() override {
        world.reset();
        WallClock::Install(nullptr);
        AssetDatabase::Clear();
        StorageSystem::Instance().Close();
    }

    template <typename T>
    static T* Add(const std::string& path) {
        return static_cast<T*>(AssetDatabase::Add(path, std::make_unique<T>()));
    }
    static Currency* MakeCurrency(const std::string& path) {
        Currency* currency = Add<Currency>(path);
        auto tpl = ObjectTemplate::CreateEmpty(path + "Item");
        tpl->root()->AddComponent<ResourceItem>()->currency = currency;
        currency->resourceItem =
            static_cast<ObjectTemplate*>(AssetDatabase::Add(path + "Item", std::move(tpl)));
        return currency;
    }
    Producer* MakeProducer(const std::string& path, Currency* yields, float amount, float perTime = 1.0f) {
        Producer* producer = Add<Producer>(path);
        producer->yield = {yields, amount};
        producer->perTime = perTime;
        return producer;
    }

    /// The inventory, created first as a scene's manager would be.
    IdleInventory* Inventory() {
        if (!inventory) inventory = world->Create("Inventory")->AddComponent<IdleInventory>();
        return inventory;
    }
    /// A storage of kind T holding up to `limit` items, saved under `id` when given.
    template <typename T>
    T* MakeStorage(const std::string& name, int limit, const std::string& id = {}) {
        Inventory();
        SceneObject* object = world->Create(name);
        object->SetActive(false);  // configured before its creation step runs
        if (!id.empty()) object->AddComponent<UniqueId>()->uniqueId = id;
        T* storage = object->AddComponent<T>();
        Storage* kind = Add<Storage>("Idle/" + name + "Kind");
        kind->maxStackAmount = limit;
        storage->data.storage = kind;
        storage->storageStartPoint = &object->GetTransform();
        return storage;
    }
    /// The user's player with a carried stack of `limit`.
    IdlePlayer* MakePlayer(int limit = 10, IdlePlayer::Type type = IdlePlayer::Type::User) {
        Inventory();
        SceneObject* object = world->Create("Player");
        object->SetActive(false);
        playerCollider = object->AddComponent<BoxCollider>();
        IdlePlayer* player = object->AddComponent<IdlePlayer>();
        player->type = type;
        SceneObject* back = world->Create("Back", object);
        PlayerStorage* stack = back->AddComponent<PlayerStorage>();
        Storage* kind = Add<Storage>("Idle/PlayerStack");
        kind->maxStackAmount = limit;
        stack->data.storage = kind;
        stack->storageStartPoint = &back->GetTransform();
        player->storage = stack;
        object->SetActive(true);
        return player;
    }
    /// Gives `storage` `count` new items of `currency`.
    static void Fill(Buildings::Storages::StorageBuilding* storage, Currency* currency, int count) {
        storage->AddItems(currency->resourceItem.Get(), static_cast<float>(count));
    }
    /// Ends the world as a quit does and starts a fresh one on the same data.
    void Restart() {
        world->Shutdown();
        world.reset();
        world = std::make_unique<TestWorld>();
        inventory = nullptr;
    }

    TempFolder data;
    ManualWallClock clock;
    std::unique_ptr<TestWorld> world;
    IdleInventory* inventory = nullptr;
    Currency* coin = nullptr;
    Currency* gem = nullptr;
    Storage* stackLimit = nullptr;
    BoxCollider* playerCollider = nullptr;
};

}  // namespace engine::testing

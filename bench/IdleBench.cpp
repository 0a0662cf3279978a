// The idle economy's budgets: one headless frame of a busy idle world (20 buildings, 1,000
// stacked items, 4 carriers), the offline catch-up after 7 days away, and one save of the whole
// idle state committed to the database.

#include "idle/buildings/ProducerBuilding.h"
#include "idle/buildings/storages/OutputStorage.h"
#include "idle/buildings/storages/PlayerStorage.h"
#include "idle/configs/IdleInventory.h"
#include "idle/objects/IdlePlayer.h"
#include "idle/objects/ResourceItem.h"
#include "idle/objects/WorkerRoute.h"
#include "idle/slots/PlaceSlot.h"
#include "platform/content/AssetDatabase.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/UniqueId.h"
#include "platform/storage/SaveFiles.h"
#include "platform/storage/StorageSystem.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace ZarvoGame::IdleSystem;
using engine::testing::TestWorld;

/// The economy of the bench: one currency with an item template, one producer, the inventory.
struct IdleWorld {
    engine::testing::TempFolder data;
    std::unique_ptr<TestWorld> world;
    Scriptables::Currency* coin = nullptr;
    Scriptables::Producer* mine = nullptr;
    Configs::IdleInventory* inventory = nullptr;
    std::vector<Buildings::ProducerBuilding*> buildings;

    explicit IdleWorld(int offlineSeconds = 0) {
        engine::StorageSystem::Instance().Open(data.path());
        world = std::make_unique<TestWorld>();
        coin = static_cast<Scriptables::Currency*>(
            engine::AssetDatabase::Add("Idle/Coin", std::make_unique<Scriptables::Currency>()));
        auto tpl = engine::ObjectTemplate::CreateEmpty("CoinItem");
        tpl->root()->AddComponent<Objects::ResourceItem>()->currency = coin;
        tpl->root()->AddComponent<engine::MeshRenderer>();
        coin->resourceItem =
            static_cast<engine::ObjectTemplate*>(engine::AssetDatabase::Add("Idle/CoinItem", std::move(tpl)));
        mine = static_cast<Scriptables::Producer*>(
            engine::AssetDatabase::Add("Idle/Mine", std::make_unique<Scriptables::Producer>()));
        mine->yield = {coin, 1};
        mine->perTime = 2.0f;
        inventory = world->Create("Inventory")->AddComponent<Configs::IdleInventory>();
        inventory->state.offlineSeconds = offlineSeconds;
    }
    ~IdleWorld() {
        world.reset();
        engine::AssetDatabase::Clear();
        engine::StorageSystem::Instance().Close();
    }
    Scriptables::Storage* Kind(const std::string& name, int limit) {
        auto* kind = static_cast<Scriptables::Storage*>(
            engine::AssetDatabase::Add("Idle/" + name, std::make_unique<Scriptables::Storage>()));
        kind->maxStackAmount = limit;
        return kind;
    }
    template <typename T>
    T* Storage(engine::SceneObject* parent, const std::string& id, int limit) {
        engine::SceneObject* object = world->Create(id, parent);
        object->SetActive(false);
        object->AddComponent<engine::UniqueId>()->uniqueId = id;
        T* storage = object->AddComponent<T>();
        storage->data.storage = Kind(id, limit);
        storage->data.currency = coin;
        storage->storageStartPoint = &object->GetTransform();
        storage->storageDimension = {4, 3};
        object->SetActive(true);
        return storage;
    }
    void AddBuildings(int count, int outputLimit) {
        for (int i = 0; i < count; ++i) {
            engine::SceneObject* object = world->Create("Building" + std::to_string(i));
            object->SetActive(false);
            object->GetTransform().SetPosition(
                {static_cast<float>(i % 5) * 6.0f, 0, static_cast<float>(i / 5) * 6.0f});
            auto* building = object->AddComponent<Buildings::ProducerBuilding>();
            building->producer = mine;
            building->outputStorage =
                Storage<Buildings::Storages::OutputStorage>(object, "out-" + std::to_string(i), outputLimit);
            object->SetActive(true);
            buildings.push_back(building);
        }
    }
    void AddCarriers(int count, int stackLimit) {
        for (int i = 0; i < count; ++i) {
            engine::SceneObject* object = world->Create("Carrier" + std::to_string(i));
            object->SetActive(false);
            auto* player = object->AddComponent<Objects::IdlePlayer>();
            player->type = Objects::IdlePlayer::Type::Worker;
            auto* stack = Storage<Buildings::Storages::PlayerStorage>(object, "carrier-" + std::to_string(i),
                                                                      stackLimit);
            stack->isRecentlyActivate = true;
            player->storage = stack;
            auto* route = object->AddComponent<Objects::WorkerRoute>();
            route->waypoints = {&buildings[static_cast<std::size_t>(i)]->GetTransform(),
                                &buildings[static_cast<std::size_t>(i + 5)]->GetTransform()};
            object->SetActive(true);
            stack->AddItems(coin->resourceItem.Get(), static_cast<float>(stackLimit));
        }
    }
};

/// 20 buildings whose outputs hold 40 items each (800) and 4 carriers with 50 each (200):
/// every item follows its slot, every building runs its cycle, the carriers walk.
void BM_IdleFrame(benchmark::State& state) {
    IdleWorld idle;
    idle.AddBuildings(20, 40);
    for (auto* building : idle.buildings)
        building->outputStorage->AddItems(idle.coin->resourceItem.Get(), 39.0f);  // one slot left: cycles run
    idle.AddCarriers(4, 50);
    idle.world->StepSeconds(2.0);
    for (auto _ : state) idle.world->Step();
    state.counters["items"] = 20 * 39 + 4 * 50;
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

/// The demo world's catch-up after 7 days away: 6 producers with 12-item outputs (the demo's
/// yards) and a crafter-sized extra, each owed 302,400 items; bounded by capacity.
void BM_IdleOfflineCatchUp7Days(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto idle = std::make_unique<IdleWorld>(7 * 24 * 3600);
        idle->AddBuildings(7, 12);
        idle->world->Step();
        state.ResumeTiming();
        for (auto* building : idle->buildings) building->LoadOfflineItems();
        state.PauseTiming();
        idle.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_IdleOfflineCatchUp7Days)->Unit(benchmark::kMicrosecond)->Iterations(20);

/// One save of the whole idle state (inventory, 20 storages, 4 carriers, 3 slots) written to
/// memory, and the commit of it to the database that the end of the frame does.
void BM_IdleSaveAll(benchmark::State& state) {
    IdleWorld idle;
    idle.AddBuildings(20, 40);
    idle.AddCarriers(4, 50);
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject* object = idle.world->Create("Slot" + std::to_string(i));
        auto* slot = object->AddComponent<Objects::Slots::PlaceSlot>();
        slot->uniqueId = "slot-" + std::to_string(i);
        slot->data.producer = idle.mine;
    }
    idle.inventory->AddAmount(idle.coin, 200);
    idle.inventory->state.unlockedProducers = {idle.mine};
    idle.world->Step();
    for (auto _ : state) {
        idle.inventory->SaveAll();
        engine::SaveFiles::Flush();
    }
}
BENCHMARK(BM_IdleSaveAll)->Unit(benchmark::kMicrosecond);

}  // namespace

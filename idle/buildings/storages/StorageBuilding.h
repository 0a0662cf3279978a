#pragma once
// A stack of carried items laid out on a grid, saved under the object's unique id, and the
// transfers with a player who stands in its trigger zone (done by the kinds of storage).

#include "idle/buildings/Building.h"
#include "idle/buildings/storages/StorageData.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Transform.h"
#include "platform/scene/UniqueId.h"
#include "platform/time/Routine.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace ZarvoGame::IdleSystem::Objects {
class IdlePlayer;
}
namespace ZarvoGame::IdleSystem::Configs {
class IdleInventory;
}

namespace ZarvoGame::IdleSystem::Buildings::Storages {

/// Two whole numbers: items per row (x) and rows per layer (y).
struct GridSize {
    std::int32_t x = 1;
    std::int32_t y = 1;

    static void Describe(engine::RecordFields<GridSize>& r) {
        r.Field("x", &GridSize::x).Field("y", &GridSize::y);
    }
};

class StorageBuilding : public Building {
    RS_OBJECT(StorageBuilding, Building)
public:
    enum class State : std::int32_t { None = 0, PlayerEnter = 1, PlayerStay = 2, PlayerExit = 3 };

    static constexpr const char* SaveFile = "StorageData";

    StorageData data;
    engine::Ref<engine::Transform> storageStartPoint;
    /// x: items per row, y: rows per layer.
    GridSize storageDimension;
    /// x: spacing along a row, y: height of a layer.
    glm::vec2 storageOffsetMultiplier{1.0f, 1.0f};
    /// No rule reads it.
    float colliderRadius = 2.0f;
    float jumpPower = 3.0f;
    float jumpDuration = 0.15f;
    State storageState = State::None;
    /// The held items; the last is the top of the stack.
    std::vector<engine::Ref<Objects::ResourceItem>> items;

    int ItemsCount() const { return static_cast<int>(items.size()); }
    bool IsFull() const;
    /// The save interface's key.
    virtual std::string DataKey() const { return SaveFile; }

    virtual void OnIdlePlayerTrigger(Objects::IdlePlayer* player, State state);
    virtual bool AddItem(Objects::ResourceItem* item);
    virtual void AddItems(const engine::ObjectTemplate* resourceItem, float amount);
    virtual Objects::ResourceItem* TakeLastItem();
    virtual engine::Routine TakeItemFromPlayer(engine::Ref<Objects::IdlePlayer> player);
    virtual Objects::ResourceItem* TakeLastItem(const Scriptables::Currency* currency);
    virtual Objects::ResourceItem* GetItemByIndex(int index);
    virtual void JumpItemToNextPosition(Objects::ResourceItem* item);
    virtual void AlignItemsInStorage(bool isContinues);
    virtual void Save();
    virtual void Load();

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void LoadOfflineItems() override;

    ~StorageBuilding() override = 0;

protected:
    /// The input and output storages restore their saved stack before the first frame when
    /// there was offline time.
    void LoadWhenOffline();

private:
    void OnPlayerContact(engine::Collider& other, State state);

    engine::Ref<engine::UniqueId> uniqueId_;
    engine::Ref<Configs::IdleInventory> inventory_;
    glm::vec3 nextJumpPosition_{0.0f};
    engine::Event<>::Token savingToken_ = 0;
};

}  // namespace ZarvoGame::IdleSystem::Buildings::Storages

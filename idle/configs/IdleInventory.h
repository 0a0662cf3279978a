#pragma once
// The idle economy's one-instance state holder: totals, unlocked items, unlock requirements and
// perks, purchases, and the saving with offline time.
//
// Saving: the state is written at quit, and also when the application loses focus, goes to the
// background, and every kAutoSaveSeconds of real time, so a killed game loses at most that much.
// The storages and place slots save their own records at the same moments through `onSaving`.

#include "framework/Singleton.h"
#include "idle/configs/IdleInventoryEvents.h"
#include "idle/configs/IdleState.h"
#include "idle/configs/ItemRefs.h"
#include "platform/base/Event.h"
#include "platform/base/WallClock.h"
#include "platform/time/Routine.h"

#include <cstdint>
#include <string>

namespace ZarvoGame::IdleSystem::Configs {

class IdleInventory : public ZarvoGame::Utilities::Singleton<IdleInventory> {
    RS_OBJECT(IdleInventory, ZarvoGame::Utilities::Singleton<IdleInventory>)
public:
    static constexpr const char* DataKey = "IdleInventory";
    /// Seconds of real time between two saves while the application runs.
    static constexpr float kAutoSaveSeconds = 30.0f;

    std::string saveFile = "IdleInventoryData";
    /// Real seconds between two unlock passes; read afresh for each wait.
    float checkUnlockTime = 1.0f;
    ItemRefs itemRefs;
    IdleState state;
    IdleInventoryEvents events;
    /// Raised at every save outside quit (focus lost, background, the periodic save), after the
    /// state was saved: storages and place slots write their records with it.
    engine::Event<> onSaving;

    bool AddAmount(Scriptables::Currency* currency, float amount);
    bool RemoveAmount(Scriptables::Currency* currency, float amount);
    void Tick(Scriptables::Currency* currency);
    float CalculatePerSecondAmount(Scriptables::Currency* currency) const;
    void BuyProducer(Scriptables::Producer* producer);
    void BuyUpgrade(Scriptables::Upgrade* upgrade);
    bool CanBuy(Scriptables::IdleItem* item) const;
    Scriptables::CurrencyTuple ProducerCost(const Scriptables::Producer* producer) const;
    void ResetOfflineProgress();
    void DeleteSavedFiles();

    /// The unlock pass (also run by the periodic loop).
    void UpdateUnlocks();
    bool IsUnlocked(const std::vector<Scriptables::RequirementGroup>& requirementGroups) const;
    bool IsProducerAvailable(const Scriptables::Producer* producer) const;
    bool IsUpgradeAvailable(const Scriptables::Upgrade* upgrade) const;
    bool IsStorageAvailable(const Scriptables::Storage* storage) const;

    void LoadState();
    void SaveState();
    /// Saves the state and raises `onSaving`: one consistent save of the whole economy.
    void SaveAll();

    /// The packed local date value of `moment` as decimal text (bit 63 set: a local time; bits
    /// 0-61: 100 ns ticks of UTC since 0001-01-01).
    static std::string PackTime(engine::WallClock::TimePoint moment);
    /// The moment in such a text; nothing when it is not one.
    static std::optional<engine::WallClock::TimePoint> UnpackTime(const std::string& text);

    void Awake() override;
    void Start() override;
    void OnApplicationQuit() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool pauseStatus) override;

private:
    bool UpdateTotal(Scriptables::Currency* currency, float amount);
    bool Deduct(Scriptables::Currency* costCurrency, float cost);
    bool IsRequirementMet(const Scriptables::Requirement& requirement) const;
    void ApplyProducerPerks(const Scriptables::Currency* currency, float& amount) const;
    void ApplyCurrencyPerk(const Scriptables::Currency* currency, float& amount) const;
    engine::Routine UnlockLoop();
    engine::Routine AutoSave();
};

}  // namespace ZarvoGame::IdleSystem::Configs

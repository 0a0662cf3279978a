/*
 * Keeps the game's economy in one state object: currency totals, the lists of unlocked producers,
 * upgrades and storages, and the time of the last save. Awake loads the state and works out how
 * long the game was away; Start then runs two loops, one checking for new unlocks and one saving.
 * Purchases and ticks change totals through UpdateTotal and then call UpdateUnlocks, since either
 * may open further items. SaveAll writes this state first and then raises onSaving, so that
 * subscribers such as the storages save at the same moment.
 */
#include "idle/configs/IdleInventory.h"

#include "idle/configs/IdleSaveFiles.h"
#include "platform/base/Log.h"
#include "platform/core/TypeBuilder.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>
#include <limits>
#include <stdexcept>

namespace ZarvoGame::IdleSystem::Configs {

using namespace Scriptables;

namespace {

// 100 ns ticks between 0001-01-01 and 1970-01-01, and the largest tick count a date may have.
constexpr std::int64_t kUnixEpochTicks = 621355968000000000LL;
constexpr std::int64_t kMaxTicks = 3155378975999999999LL;
// The top two bits of a packed time hold its kind and the lower 62 the ticks. The largest tick
// count is below 2^62, so the two parts never overlap.
constexpr std::uint64_t kLocalMarker = 1ULL << 63;
constexpr std::uint64_t kTicksMask = (1ULL << 62) - 1;

template <typename T>
bool Contains(const std::vector<engine::Ref<T>>& list, const T* item) {
    return std::any_of(list.begin(), list.end(),
                       [&](const engine::Ref<T>& entry) { return entry.Get() == item; });
}

// One tick is 100 ns, so a moment one second after the Unix epoch is kUnixEpochTicks + 10000000.
std::int64_t TicksOf(engine::WallClock::TimePoint moment) {
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(moment.time_since_epoch());
    return kUnixEpochTicks + sinceEpoch.count() / 100;
}

// Changes the amount in place, so the order of perks matters: 10 with add 5 and then multiply by 2
// gives 30, the other way round 25. Any other operation leaves it as it was.
void ApplyPerk(const UpgradePerk& perk, float& amount) {
    if (perk.operation == Operation::Multiply)
        amount *= perk.amount;
    else if (perk.operation == Operation::Add)
        amount += perk.amount;
}

}  // namespace

RS_DEFINE(IdleInventory, "ZarvoGame.IdleSystem.Configs") {
    RegisterSingletonFields(type);
    type.Field("saveFile", &IdleInventory::saveFile)
        .Field("checkUnlockTime", &IdleInventory::checkUnlockTime)
        .Field("itemRefs", &IdleInventory::itemRefs)
        .Method("ResetOfflineProgress", &IdleInventory::ResetOfflineProgress)
        .Method("DeleteSavedFiles", &IdleInventory::DeleteSavedFiles);
}

// --- Totals ---

bool IdleInventory::UpdateTotal(Currency* currency, float amount) {
    CurrencyTotal& entry = state.TotalEntry(currency);
    // A total never drops below zero: 3 with a change of -5 becomes 0. The result tells whether
    // anything is left, not whether the change went through in full.
    entry.total = std::max(entry.total + amount, 0.0f);
    return entry.total != 0.0f;
}

// Compares before subtracting, because UpdateTotal would cut a shortfall off at zero and let the
// purchase pass. UpdateTotal's result is ignored on purpose: paying 10 out of 10 succeeds although
// it leaves 0.
bool IdleInventory::Deduct(Currency* costCurrency, float cost) {
    if (cost > state.TotalOf(costCurrency)) return false;
    UpdateTotal(costCurrency, -cost);
    return true;
}

bool IdleInventory::AddAmount(Currency* currency, float amount) {
    return UpdateTotal(currency, amount);
}

bool IdleInventory::RemoveAmount(Currency* currency, float amount) {
    // The sign of the argument does not matter: 2 and -2 both take away 2. Unlike Deduct, taking
    // more than is held does not fail but stops at zero.
    return UpdateTotal(currency, -std::fabs(amount));
}

// --- Requirements ---

bool IdleInventory::IsRequirementMet(const Requirement& requirement) const {
    // A requirement whose currency, producer or upgrade is not set counts as met.
    switch (requirement.requirementType) {
        case RequirementType::Currency: {
            const Currency* currency = requirement.unlockAmount.currency.Get();
            if (!currency) return true;
            const CurrencyTotal* entry = state.FindTotal(currency);
            // A currency with no entry in the totals fails even when the required amount is 0.
            return entry && entry->total >= requirement.unlockAmount.amount;
        }
        case RequirementType::Producer: {
            const Producer* producer = requirement.unlockProducer.producer.Get();
            return !producer || Contains(state.unlockedProducers, producer);
        }
        case RequirementType::Upgrade: {
            const Upgrade* upgrade = requirement.unlockUpgrade.Get();
            return !upgrade || Contains(state.unlockedUpgrades, upgrade);
        }
    }
    // Reached only by a value outside the enum, for instance from damaged data; it throws rather
    // than guess an answer.
    throw std::out_of_range(
        "requirementType: " + std::to_string(static_cast<int>(requirement.requirementType)) +
        " is not a requirement type");
}

bool IdleInventory::IsUnlocked(const std::vector<RequirementGroup>& requirementGroups) const {
    // No groups at all means no conditions, so the item is available.
    bool result = requirementGroups.empty();
    for (std::size_t i = 0; i < requirementGroups.size(); ++i) {
        const RequirementGroup& group = requirementGroups[i];
        // Seeds the fold with the neutral value of the first operand, true for And and false for
        // Or, so the first group's own value decides. Later groups join strictly left to right
        // with no precedence: false, Or true, And false ends as false.
        if (i == 0) result = group.groupOperand == RequirementOperand::And;
        bool value = true;
        // Every requirement must hold, and a group without any is met. The check stands on the
        // left of && so it runs for each requirement, and an invalid type throws even after an
        // earlier one has failed.
        for (const Requirement& requirement : group.requirements)
            value = IsRequirementMet(requirement) && value;
        if (group.groupOperand == RequirementOperand::Or)
            result = result || value;
        else if (group.groupOperand == RequirementOperand::And)
            result = result && value;
    }
    return result;
}

// The pointer is dereferenced unchecked, here and in the two checks below; callers test for null
// first.
bool IdleInventory::IsProducerAvailable(const Producer* producer) const {
    return IsUnlocked(producer->requirementGroups);
}

bool IdleInventory::IsUpgradeAvailable(const Upgrade* upgrade) const {
    // An upgrade already owned is not available again, which is what keeps BuyUpgrade from
    // charging twice.
    return IsUnlocked(upgrade->requirementGroups) && !Contains(state.unlockedUpgrades, upgrade);
}

bool IdleInventory::IsStorageAvailable(const Storage* storage) const {
    return IsUnlocked(storage->requirementGroups);
}

// Producers come first, so one unlocked in this pass already counts for the upgrades and storages
// checked after it, whereas a producer that needs a new upgrade waits for the next call.
void IdleInventory::UpdateUnlocks() {
    for (const auto& ref : itemRefs.availableProducers) {
        Producer* producer = ref.Get();
        if (!producer) continue;
        // Once set, the flag stays set even if the requirements stop being met, for example after
        // the currency has been spent.
        producer->isUnlocked = producer->isUnlocked || IsProducerAvailable(producer);
        // Membership in the list decides whether the event fires, so later passes do not announce
        // the same producer again.
        if (producer->isUnlocked && !Contains(state.unlockedProducers, producer)) {
            state.unlockedProducers.emplace_back(producer);
            events.onUnlockProducer.Invoke(producer);
        }
    }
    for (const auto& ref : itemRefs.availableUpgrades) {
        Upgrade* upgrade = ref.Get();
        if (!upgrade) continue;
        upgrade->isUnlocked = upgrade->isUnlocked || IsUpgradeAvailable(upgrade);
        if (upgrade->isUnlocked && !Contains(state.unlockedUpgrades, upgrade)) {
            state.unlockedUpgrades.emplace_back(upgrade);
            events.onUnlockUpgrade.Invoke(upgrade);
        }
    }
    for (const auto& ref : itemRefs.availableStorages) {
        Storage* storage = ref.Get();
        if (!storage) continue;
        storage->isUnlocked = storage->isUnlocked || IsStorageAvailable(storage);
        if (storage->isUnlocked && !Contains(state.unlockedStorages, storage)) {
            state.unlockedStorages.emplace_back(storage);
            events.onUnlockStorage.Invoke(storage);
        }
    }
}

// --- Yields ---

void IdleInventory::ApplyProducerPerks(const Currency* currency, float& amount) const {
    for (const auto& producerRef : state.unlockedProducers) {
        const Producer* producer = producerRef.Get();
        if (!producer || producer->yield.currency.Get() != currency) continue;
        // The amount is one running sum over all matching producers, and perks act on the sum so
        // far. With yields of 2 and then 3, and a doubling perk on the second, the result is (2 +
        // 3) * 2 = 10.
        amount += producer->yield.amount;
        for (const auto& upgradeRef : state.unlockedUpgrades) {
            const Upgrade* upgrade = upgradeRef.Get();
            if (!upgrade) continue;
            for (const UpgradePerk& perk : upgrade->upgradePerks)
                if (perk.targetProducer.Get() == producer) ApplyPerk(perk, amount);
        }
    }
}

void IdleInventory::ApplyCurrencyPerk(const Currency* currency, float& amount) const {
    for (const auto& upgradeRef : state.unlockedUpgrades) {
        const Upgrade* upgrade = upgradeRef.Get();
        if (!upgrade) continue;
        // The extra test for null matters: a perk without a target currency also holds null, and
        // would otherwise match a call made with no currency.
        for (const UpgradePerk& perk : upgrade->upgradePerks)
            if (perk.targetCurrency.Get() == currency && currency) ApplyPerk(perk, amount);
    }
}

// Producers first, then currency perks, so the latter act on the combined yield: 4 per second with
// a tripling perk gives 12.
float IdleInventory::CalculatePerSecondAmount(Currency* currency) const {
    float amount = 0.0f;
    ApplyProducerPerks(currency, amount);
    ApplyCurrencyPerk(currency, amount);
    return amount;
}

void IdleInventory::Tick(Currency* currency) {
    // Adds the full per-second amount on each call without scaling by elapsed time, so the rate
    // depends on how often the caller ticks.
    UpdateTotal(currency, CalculatePerSecondAmount(currency));
    UpdateUnlocks();
}

// --- Purchases ---

CurrencyTuple IdleInventory::ProducerCost(const Producer* producer) const {
    const float amount = producer->cost.amount;
    std::int32_t whole = 0;
    if (std::isnan(amount))
        whole = 0;
    else if (amount >= 2147483647.0f)
        whole = std::numeric_limits<std::int32_t>::max();
    else if (amount <= -2147483648.0f)
        whole = std::numeric_limits<std::int32_t>::min();
    else
        whole = static_cast<std::int32_t>(amount);
    return CurrencyTuple{producer->cost.currency, static_cast<float>(whole)};
}

void IdleInventory::BuyProducer(Producer* producer) {
    if (!producer || !IsProducerAvailable(producer)) return;
    const CurrencyTuple price = ProducerCost(producer);
    // Payment comes before any change to the lists, so a purchase that cannot be paid leaves the
    // state untouched.
    if (!Deduct(price.currency.Get(), price.amount)) return;
    // A second entry would make ApplyProducerPerks add the yield twice.
    if (!Contains(state.unlockedProducers, producer)) state.unlockedProducers.emplace_back(producer);
    UpdateUnlocks();
}

void IdleInventory::BuyUpgrade(Upgrade* upgrade) {
    // The order of the tests matters: Deduct takes the money as it checks, so it runs last, once
    // nothing else can refuse the purchase.
    if (!upgrade || !IsUpgradeAvailable(upgrade) ||
        !Deduct(upgrade->cost.currency.Get(), upgrade->cost.amount))
        return;
    state.unlockedUpgrades.emplace_back(upgrade);
    UpdateUnlocks();
}

// Makes the same checks as the two purchase methods without spending anything. A null item, or one
// that is neither producer nor upgrade, has no price here and is reported as buyable.
bool IdleInventory::CanBuy(IdleItem* item) const {
    if (!item) return true;
    CurrencyTuple price;
    if (auto* producer = dynamic_cast<Producer*>(item)) {
        if (!IsProducerAvailable(producer)) return false;
        price = ProducerCost(producer);
    } else if (auto* upgrade = dynamic_cast<Upgrade*>(item)) {
        if (!IsUpgradeAvailable(upgrade)) return false;
        price = upgrade->cost;
    } else {
        return true;
    }
    return price.amount <= state.TotalOf(price.currency.Get());
}

// --- Persistence ---

std::string IdleInventory::PackTime(engine::WallClock::TimePoint moment) {
    const auto ticks = static_cast<std::uint64_t>(std::clamp<std::int64_t>(TicksOf(moment), 0, kMaxTicks));
    // Setting the top bit makes the signed number negative: the Unix epoch is written as
    // -8602016068854775808.
    return std::to_string(static_cast<std::int64_t>(ticks | kLocalMarker));
}

std::optional<engine::WallClock::TimePoint> IdleInventory::UnpackTime(const std::string& text) {
    std::int64_t packed = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, packed);
    // The whole text must be one number that fits 64 bits; an empty string or trailing characters
    // give no time.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    // The kind bits aside, every packed value counts UTC ticks here: local times are stored so.
    const auto ticks = static_cast<std::int64_t>(static_cast<std::uint64_t>(packed) & kTicksMask);
    if (ticks > kMaxTicks) return std::nullopt;
    // The clock counts nanoseconds in 64 bits, the years 1677 to 2262: a stamp outside them is
    // no moment it can reach (and its nanoseconds would overflow).
    constexpr std::int64_t kClockTicks = std::numeric_limits<std::int64_t>::max() / 100;
    // Checked before the multiplication by 100 below, which could otherwise overflow.
    if (ticks - kUnixEpochTicks > kClockTicks || ticks - kUnixEpochTicks < -kClockTicks) return std::nullopt;
    const auto sinceEpoch = std::chrono::nanoseconds((ticks - kUnixEpochTicks) * 100);
    return engine::WallClock::TimePoint(std::chrono::duration_cast<engine::WallClock::Duration>(sinceEpoch));
}

void IdleInventory::LoadState() {
    state = IdleSaveFiles::Load(DataKey, saveFile, IdleState::DefaultState(itemRefs));
    state.Sanitize();
    // No stamp means nothing to measure from, so offlineSeconds stays as loaded.
    if (state.offlineTimeString.empty()) return;
    const auto saved = UnpackTime(state.offlineTimeString);
    if (!saved) {
        // A stamp that is no date gives no offline time; the economy itself goes on.
        engine::Log::Warning(
            "Save file \"{}\": the save time \"{}\" is not a date; no offline time is counted", saveFile,
            state.offlineTimeString);
        state.offlineSeconds = 0;
        return;
    }
    // Both moments at the stamp's 100 ns resolution, so a stamp read back at once is 0 s away.
    // Whole seconds rounded down: the same as cutting toward zero for time away, and for a clock
    // set back by 10 minutes a relaunch a moment later still reads -600, not -599.
    const long long ticks = TicksOf(engine::WallClock::Now()) - TicksOf(*saved);
    // Integer division cuts toward zero, so a negative remainder needs one step down: -15000000
    // ticks give -1 and then -2, while 15000000 give 1.
    long long away = ticks / 10000000LL;
    if (ticks % 10000000LL < 0) --away;
    // The field has 32 bits, about 68 years in either direction; a longer gap is held at the limit
    // instead of wrapping round.
    state.offlineSeconds = static_cast<std::int32_t>(std::clamp<long long>(
        away, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// The stamp is renewed at each save, so the next start counts its time away from the last save,
// whatever ended the game.
void IdleInventory::SaveState() {
    state.offlineTimeString = PackTime(engine::WallClock::Now());
    engine::SaveFiles::Save(DataKey, state, saveFile);
}

void IdleInventory::SaveAll() {
    SaveState();
    onSaving.Invoke();
}

// Changes only the state in memory; the next save writes a fresh stamp.
void IdleInventory::ResetOfflineProgress() {
    state.offlineTimeString.clear();
    state.offlineSeconds = 0;
}

void IdleInventory::DeleteSavedFiles() {
    try {
        // Memory is cleared before the files, so a failed deletion leaves the state already empty.
        // The exception is printed and passed on, and files after the failing one are not deleted.
        state.ClearAll();
        engine::SaveFiles::DeleteFile(saveFile);
        engine::SaveFiles::DeleteFile("PlaceSlotData");
        // Has to match StorageBuilding::SaveFile, the name under which the storages write their
        // counts.
        engine::SaveFiles::DeleteFile("StorageData");
    } catch (const std::exception& error) {
        std::cout << error.what() << std::endl;
        throw;
    }
}

// --- Call moments ---

void IdleInventory::Awake() {
    // Worked out before registering, because no member may be touched afterwards if this object is
    // the duplicate.
    const bool duplicate = Instance() != this;
    RegisterInstance();  // a duplicate is gone after this
    if (duplicate) return;
    // Loaded at creation, not before the first frame: the storages and buildings created with
    // the scene read the totals and the offline seconds in their own creation steps, and the
    // inventory (a manager, first in the scene) is created before them.
    LoadState();
}

void IdleInventory::Start() {
    StartRoutine(UnlockLoop());
    StartRoutine(AutoSave());
}

engine::Routine IdleInventory::UnlockLoop() {
    while (true) {
        // Waits before the first check. The interval is read anew each round, so a changed value
        // applies from the next wait.
        co_await engine::WaitForSecondsRealtime{checkUnlockTime};
        UpdateUnlocks();
    }
}

engine::Routine IdleInventory::AutoSave() {
    while (true) {
        // Waiting first avoids writing back a state that has only just been loaded.
        co_await engine::WaitForSecondsRealtime{kAutoSaveSeconds};
        SaveAll();
    }
}

void IdleInventory::OnApplicationQuit() {
    // Only the inventory's own state is written: storages save themselves in their own quit
    // handler, so raising onSaving here would write them twice.
    SaveState();
}

void IdleInventory::OnApplicationFocus(bool hasFocus) {
    // Losing focus and pausing may both occur for one interruption; the second save simply
    // replaces the first with a later stamp.
    if (!hasFocus) SaveAll();
}

void IdleInventory::OnApplicationPause(bool pauseStatus) {
    if (pauseStatus) SaveAll();
}

}  // namespace ZarvoGame::IdleSystem::Configs

/*
 * Checks what survives between sessions: the packed save time, the offline seconds worked out from
 * it, the saved state with its asset references, and the occasions on which saves are written. A
 * session ends with a shutdown of the world, which saves, and the next one begins in a new world
 * on the same data folder. The inventory loads its record when it is created, so saved data, clock
 * and log capture have to be in place before `Inventory()` is first called in a world. Saves are
 * read back from the store to see what was really written.
 */
#include "IdleFixture.h"
#include "platform/content/ContentSaveCodec.h"

#include <chrono>

namespace engine::testing {
namespace {

using namespace std::chrono_literals;

class IdlePersistenceTest : public IdleFixture {
protected:
    /// A producing building with an empty output storage of `limit`, saved under `id`.
    ProducerBuilding* MakeProducing(Producer* producer, int limit, const std::string& id) {
        // The id goes into the object names and is also the key under which the storage is saved,
        // so a later world that uses the same id finds the same record.
        OutputStorage* output = MakeStorage<OutputStorage>("Output" + id, limit, id);
        output->data.currency = producer->yield.currency;
        SceneObject* object = world->Create("Building" + id);
        object->SetActive(false);
        auto* building = object->AddComponent<ProducerBuilding>();
        building->producer = producer;
        building->outputStorage = output;
        // The storage goes first, so that it is active by the time the building starts.
        output->GetSceneObject().SetActive(true);
        object->SetActive(true);
        return building;
    }
};

TEST_F(IdlePersistenceTest, SaveTimeIsAPackedLocalDateValue) {
    const WallClock::TimePoint moment{std::chrono::seconds(1767225600)};  // 2026-01-01 00:00:00 UTC
    const std::string text = IdleInventory::PackTime(moment);
    // bit 63 set (a local time), bits 0-61 the UTC ticks since 0001-01-01
    const auto ticks = 621355968000000000LL + 1767225600LL * 10000000LL;
    // The ticks come to 639028224000000000. With bit 63 set, the signed reading is that number
    // minus 2^63, or -8584343812854775808, which is why the text starts with a minus sign.
    EXPECT_EQ(text,
              std::to_string(static_cast<long long>(static_cast<unsigned long long>(ticks) | (1ULL << 63))));
    EXPECT_EQ(text.front(), '-');
    EXPECT_EQ(IdleInventory::UnpackTime(text), moment);
    EXPECT_FALSE(IdleInventory::UnpackTime("soon").has_value());
    EXPECT_FALSE(IdleInventory::UnpackTime("").has_value());
    // Dates the clock cannot reach (its nanoseconds end in 1677 and 2262): the years 1 and 9999,
    // local or UTC, are no save time.
    for (const char* far : {"0", "3155378975999999999", "-6067993060854775809", "9223372036854775807"})
        EXPECT_FALSE(IdleInventory::UnpackTime(far).has_value()) << far;
    // Still in reach: the clock's 64-bit nanoseconds last for about 9.22 billion seconds after
    // 1970.
    const WallClock::TimePoint late{std::chrono::seconds(9000000000LL)};  // 2255
    EXPECT_EQ(IdleInventory::UnpackTime(IdleInventory::PackTime(late)), late);
}

TEST_F(IdlePersistenceTest, OfflineSecondsAreWholeSecondsSinceTheLastSave) {
    Producer* mine = MakeProducer("Idle/Mine", coin, 1, 10.0f);
    const struct {
        WallClock::Duration away;
        int offlineSeconds;
        int offlineItems;
    } cases[] = {
        {2h + 30min + 30s + 400ms, 9030, 5},  // capped by the storage's 5
        {-10min, -600, 0},                    // a clock set back: no offline items
        {35s, 35, 4},                         // 3.5 owed: counts 0, 1, 2 and 3 are below it
    };
    for (const auto& c : cases) {
        Inventory()->SaveState();
        world->Shutdown();
        // Moved between the two worlds: the save before it holds the old time, and the inventory
        // created after it measures the difference. 9030.4 seconds become 9030, which at 10
        // seconds per item is 903 items, cut to 5 by the storage.
        clock.Advance(c.away);
        world.reset();
        world = std::make_unique<TestWorld>();
        inventory = nullptr;
        EXPECT_EQ(Inventory()->state.offlineSeconds, c.offlineSeconds);
        ProducerBuilding* building = MakeProducing(mine, 5, "mine-out");
        building->isRecentlyActivate = false;
        world->StepSeconds(1.1);  // the catch-up comes one second after the first frame
        EXPECT_EQ(building->outputStorage->ItemsCount(), c.offlineItems) << c.offlineSeconds;
        // Shut down before the file is deleted, so that nothing saved on quitting reaches the next
        // case. Items left in the storage would otherwise add to that case's count.
        world->Shutdown();
        SaveFiles::DeleteFile("StorageData");
        world.reset();
        world = std::make_unique<TestWorld>();
        inventory = nullptr;
    }
}

TEST_F(IdlePersistenceTest, TheStateIsSavedUnderItsKeysAndItsAssetsLoadBackAsTheSameObjects) {
    Producer* mine = MakeProducer("Idle/Mine", coin, 1);
    IdleInventory* inv = Inventory();
    // The gem comes before the coin, though the coin was created first, so the order checked after
    // loading can only be that of first use.
    inv->AddAmount(gem, 4);
    inv->AddAmount(coin, 2.5f);
    inv->state.unlockedProducers = {mine};
    Restart();  // the quit saves
    const auto json = SaveFiles::LoadJson("IdleInventory", "IdleInventoryData");
    ASSERT_TRUE(json.has_value());
    for (const char* field : {"currencyTotals", "unlockedProducers", "unlockedUpgrades", "unlockedStorages",
                              "offlineTimeString", "offlineSeconds"})
        EXPECT_TRUE(json->contains(field)) << field;
    StorageSystem::Instance().Close();  // through the database, not the memory
    StorageSystem::Instance().Open(data.path());
    IdleInventory* loaded = Inventory();
    ASSERT_EQ(loaded->state.currencyTotals.size(), 2u);
    // Compares pointers: the saved reference has to lead back to the asset in the database, not to
    // a copy of it.
    EXPECT_EQ(loaded->state.currencyTotals[0].currency.Get(), gem);  // first touched first
    EXPECT_EQ(loaded->state.TotalOf(coin), 2.5f);
    ASSERT_EQ(loaded->state.unlockedProducers.size(), 1u);
    EXPECT_EQ(loaded->state.unlockedProducers[0].Get(), mine);
}

TEST_F(IdlePersistenceTest, AnUnreadableSaveIsSetAsideOnceAndTheEconomyKeepsUnlocking) {
    // Text where a list is expected makes the whole record unreadable.
    SaveFiles::SaveJson("IdleInventory", nlohmann::json{{"currencyTotals", "lots"}}, "IdleInventoryData");
    // A record with the same key in another file must not add a second warning.
    SaveFiles::SaveJson("IdleInventory", nlohmann::json{{"offlineTimeString", "yesterday"}}, "Other");
    Producer* free = MakeProducer("Idle/Free", coin, 1);
    // Has to exist before the inventory, whose creation reads the save and logs the warning.
    LogCapture log;
    IdleInventory* inv = Inventory();
    inv->itemRefs.availableProducers = {free};
    EXPECT_TRUE(inv->state.currencyTotals.empty());
    const auto warnings = log.Texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("set aside"), std::string::npos);
    world->StepSeconds(1.5);
    EXPECT_EQ(inv->state.unlockedProducers.size(), 1u);  // unlock passes go on
    // A stamp that is no date counts no offline time, and the passes go on as well.
    Restart();
    inv = nullptr;
    // Written after the restart, because the quit saves the state under this same key and would
    // overwrite it. The stored 77 seconds must not be taken over either: the value is worked out
    // anew from the stamp.
    SaveFiles::SaveJson("IdleInventory",
                        nlohmann::json{{"offlineTimeString", "yesterday"}, {"offlineSeconds", 77}},
                        "IdleInventoryData");
    inv = Inventory();
    inv->itemRefs.availableProducers = {free};
    EXPECT_EQ(inv->state.offlineSeconds, 0);
    free->isUnlocked = true;
    world->StepSeconds(1.5);
    // The replaced record listed no producers, so this one was unlocked by a pass in the new
    // world.
    EXPECT_EQ(inv->state.unlockedProducers.size(), 1u);
}

TEST_F(IdlePersistenceTest, FocusLossPauseAndEveryThirtySecondsSaveEveryRecord) {
    IdleInventory* inv = Inventory();
    OutputStorage* output = MakeStorage<OutputStorage>("Out", 10, "out-1");
    output->data.currency = coin;
    output->GetSceneObject().SetActive(true);
    world->Step();
    // Reads the store and not the live inventory; -1 means that nothing has been saved, which
    // differs from a saved zero.
    auto savedTotal = [] {
        auto json = SaveFiles::LoadJson("IdleInventory", "IdleInventoryData");
        Configs::IdleState state;
        if (json) SaveCodec<Configs::IdleState>::FromJson(*json, state);
        return state.currencyTotals.empty() ? -1.0f : state.currencyTotals[0].total;
    };
    auto savedCount = [] {
        auto json = SaveFiles::LoadJson("out-1", "StorageData");
        return json ? json->value("resourceCount", -1) : -1;
    };
    inv->AddAmount(coin, 1);
    Fill(output, coin, 2);
    Application::NotifyFocus(false);
    EXPECT_EQ(savedTotal(), 1.0f);
    EXPECT_EQ(savedCount(), 2);
    inv->AddAmount(coin, 1);
    Application::NotifyPause(true);
    EXPECT_EQ(savedTotal(), 2.0f);
    // Changed after the last notification, so the new coin and item are only in memory until the
    // next save.
    inv->AddAmount(coin, 1);
    Fill(output, coin, 1);
    // Just short of thirty seconds, so the store still has the total from the pause; the next 1.1
    // seconds cross the mark.
    world->StepSeconds(29.0);
    EXPECT_EQ(savedTotal(), 2.0f);
    world->StepSeconds(1.1);
    EXPECT_EQ(savedTotal(), 3.0f);  // the periodic save
    EXPECT_EQ(savedCount(), 3);
}

}  // namespace
}  // namespace engine::testing

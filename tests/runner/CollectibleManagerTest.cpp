/*
 * Checks how CollectibleManager keeps one amount per item type: the list it starts with, adding
 * and removing, the largest and smallest entry, and storage in Preferences. Amounts go from
 * AddAmount into currencies; SetTotalCollectibleCount then writes them under one key per listed
 * item, and GetTotalCollectibleCount reads them back. Both storage steps happen on request, not by
 * themselves. Tests about the time before the first frame take the manager from Instance and step
 * the world later.
 */
#include "CollectiblesFixture.h"
#include "platform/storage/StorageSystem.h"
#include "support/TempFolder.h"
#include "utilities/InvalidOperationError.h"

#include <vector>

namespace engine::testing {
namespace {

using ZarvoGame::Utilities::InvalidOperationError;

class CollectibleManagerTest : public CollectiblesFixture {};

/// A type value the enumeration does not declare.
constexpr ItemType Undeclared(int value) {
    // Comparing amounts needs several types, and CollectibleType1 is the only declared one besides
    // None.
    return static_cast<ItemType>(value);
}

TEST_F(CollectibleManagerTest, AFreshManagerHoldsOneEmptyEntryPerDeclaredTypeButNone) {
    CollectibleManager* manager = Manager(world);
    ASSERT_EQ(manager->currencies.size(), 1u);
    EXPECT_EQ(manager->currencies[0].type, ItemType::CollectibleType1);
    EXPECT_EQ(manager->currencies[0].amount, 0);
    EXPECT_EQ(manager->GetCollectibleType1Amount(), 0.0f);
    // Filling the starting list is not a change and raises nothing.
    EXPECT_EQ(changes.raised, 0);
}

TEST_F(CollectibleManagerTest, AddAndRemoveChangeTheAmountNeverBelowZeroAndRaiseEachTime) {
    CollectibleManager* manager = Manager(world);
    struct Step {
        bool add;
        int amount;
        float expected;
    };
    // Traced from 0: add 3 gives 3, remove 5 stops at 0, add 7 gives 7, remove 2 gives 5, add -1
    // gives 4, remove 4 gives 0. A negative add is accepted and lowers the amount.
    const std::vector<Step> steps{{true, 3, 3},  {false, 5, 0}, {true, 7, 7},
                                  {false, 2, 5}, {true, -1, 4}, {false, 4, 0}};
    int raises = 0;
    for (const Step& s : steps) {
        if (s.add)
            manager->AddAmount(s.amount, ItemType::CollectibleType1);
        else
            manager->RemoveAmount(s.amount, ItemType::CollectibleType1);
        EXPECT_EQ(manager->GetCollectibleType1Amount(), s.expected)
            << (s.add ? "add " : "remove ") << s.amount;
        EXPECT_EQ(changes.raised, ++raises) << "raised after every change, clamped or not";
    }
    EXPECT_EQ(manager->currencies.size(), 1u) << "one entry per type";
}

TEST_F(CollectibleManagerTest, APickUpBeforeTheFirstFrameStillFindsTheFullList) {
    CollectibleManager* manager = CollectibleManager::Instance();
    // None is not in the starting list, so this call appends it. Finding it second shows that the
    // list was already filled before any frame ran.
    manager->AddAmount(2, ItemType::None);
    ASSERT_EQ(manager->currencies.size(), 2u);
    EXPECT_EQ(manager->currencies[0].type, ItemType::CollectibleType1);
    EXPECT_EQ(manager->currencies[1].type, ItemType::None);
    EXPECT_EQ(manager->currencies[1].amount, 2);
    world.Step();
    EXPECT_EQ(manager->currencies.size(), 2u) << "the first frame keeps what is there";
}

TEST_F(CollectibleManagerTest, MaxAndMinIgnoreNoneAndTheEarliestWinsTies) {
    CollectibleManager* manager = Manager(world);
    // None holds by far the most, so a search that failed to skip it would return it as the
    // maximum.
    manager->AddAmount(100, ItemType::None);
    manager->AddAmount(4, ItemType::CollectibleType1);
    manager->AddAmount(4, Undeclared(5));
    manager->AddAmount(1, Undeclared(7));
    // CollectibleType1 and type 5 both hold 4, and the entry added first wins. Type 7 is the
    // minimum with 1.
    EXPECT_EQ(manager->MaxCurrencyItem().type, ItemType::CollectibleType1);
    EXPECT_EQ(manager->MinCurrencyItem().type, Undeclared(7));
    // 4 - 4 leaves an entry with 0 and does not remove it, so it becomes the new minimum while
    // type 5 takes over as maximum.
    manager->RemoveAmount(4, ItemType::CollectibleType1);
    EXPECT_EQ(manager->MaxCurrencyItem().type, Undeclared(5));
    EXPECT_EQ(manager->MinCurrencyItem().type, ItemType::CollectibleType1);
    EXPECT_EQ(manager->MinCurrencyItem().amount, 0);
}

TEST_F(CollectibleManagerTest, MaxAndMinFailWhenOnlyNoneIsHeld) {
    CollectibleManager* manager = CollectibleManager::Instance();
    // Replaces the starting list before the first frame. The frame must leave a list that is not
    // empty alone; if it added CollectibleType1 again, there would be something to return and no
    // throw.
    manager->currencies = {CurrencyItem(ItemType::None)};
    world.Step();
    EXPECT_THROW(manager->MaxCurrencyItem(), InvalidOperationError);
    EXPECT_THROW(manager->MinCurrencyItem(), InvalidOperationError);
}

TEST_F(CollectibleManagerTest, AmountsAreStoredUnderTheMemberNamesOfTheListedTypes) {
    CollectibleManager* manager = Manager(world);
    manager->allCollectableItems.push_back(Item("Items/Odd", Undeclared(5)));
    manager->allCollectableItems.push_back(gemItem);  // listed twice: the same key, the same amount
    manager->AddAmount(9, ItemType::CollectibleType1);
    manager->AddAmount(3, Undeclared(5));
    manager->SetTotalCollectibleCount();
    const auto entries = Preferences::Entries();
    // The gem listed twice shares one key, which leaves CollectibleType1, None and 5.
    EXPECT_EQ(entries.size(), 3u);
    // The default of -1 tells a missing key apart from a stored 0.
    EXPECT_EQ(Preferences::GetInt("CollectibleType1", -1), 9);
    EXPECT_EQ(Preferences::GetInt("None", -1), 0) << "the None item creates and stores its entry";
    EXPECT_EQ(Preferences::GetInt("5", -1), 3) << "an undeclared value is keyed by its number";
    EXPECT_EQ(changes.raised, 2) << "storing raises nothing";
}

TEST_F(CollectibleManagerTest, ReadingBackReplacesTheAmountsWithoutARaise) {
    CollectibleManager* manager = Manager(world);
    manager->AddAmount(6, ItemType::CollectibleType1);
    // Nothing has been stored yet, so the read replaces the 6 with 0. Callers that want to keep
    // collected amounts must store them before reading.
    manager->GetTotalCollectibleCount();
    EXPECT_EQ(manager->GetCollectibleType1Amount(), 0.0f) << "no stored key: collected amounts are discarded";

    Preferences::SetInt("CollectibleType1", 42);
    manager->GetTotalCollectibleCount();
    EXPECT_EQ(manager->GetCollectibleType1Amount(), 42.0f);
    EXPECT_EQ(changes.raised, 1) << "only the AddAmount raised";
}

TEST_F(CollectibleManagerTest, EmptyItemEntriesAreSkipped) {
    CollectibleManager* manager = Manager(world);
    // Puts an empty reference ahead of the gem, so a loop that stopped at it instead of passing
    // over it would miss the gem in both directions.
    manager->allCollectableItems = {engine::Ref<CollectibleItem>(), gemItem};
    manager->AddAmount(5, ItemType::CollectibleType1);
    manager->SetTotalCollectibleCount();
    EXPECT_EQ(Preferences::Entries().size(), 1u);
    Preferences::SetInt("CollectibleType1", 8);
    manager->GetTotalCollectibleCount();
    EXPECT_EQ(manager->GetCollectibleType1Amount(), 8.0f);
}

TEST_F(CollectibleManagerTest, StoredAmountsSurviveARestart) {
    TempFolder data;
    StorageSystem& storage = StorageSystem::Instance();
    ASSERT_TRUE(storage.Open(data.path()));
    CollectibleManager* first = Manager(world);
    first->AddAmount(12, ItemType::CollectibleType1);
    // Taken after AddAmount, so the rise checked below belongs to the storing call alone.
    const auto commits = storage.CommitCount();
    first->SetTotalCollectibleCount();
    EXPECT_GT(storage.CommitCount(), commits) << "written to the database at once";
    // The first manager goes before the second is made, so the 12 found later cannot come from an
    // object still in memory.
    Object::DestroyImmediate(&first->GetSceneObject());
    storage.Close();  // the stores empty; only the database remembers

    ASSERT_TRUE(storage.Open(data.path()));
    CollectibleManager* second = Manager(world);
    EXPECT_EQ(second->GetCollectibleType1Amount(), 0.0f) << "amounts come back only when asked";
    second->GetTotalCollectibleCount();
    EXPECT_EQ(second->GetCollectibleType1Amount(), 12.0f);
    // Closes the database while its temporary folder still exists; the folder object ends with
    // this scope.
    storage.Close();
}

}  // namespace
}  // namespace engine::testing

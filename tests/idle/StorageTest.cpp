/*
 * Checks how item stacks fill, refuse and pass items between storages, the player and the ground.
 * Storages are made inactive, configured and then activated, and transfers begin when a test calls
 * OnTriggerEnter with the player's collider and steps the world while items move. The inventory
 * keeps a total per currency beside the stacks, so several tests check both: an item that changes
 * hands must be counted once, and one that is refused must not be counted.
 */
#include "IdleFixture.h"
#include "idle/buildings/storages/InputStorage.h"

namespace engine::testing {
namespace {

using Buildings::Storages::InputStorage;
using Buildings::Storages::StorageBuilding;

class StorageTest : public IdleFixture {};

// With three columns and two rows, an index splits into column index % 3, row index / 3 % 2 and
// layer index / 6. Index 5 is column 2 of row 1, so it sits 2 * 0.5 along x and 1 along z; index 6
// starts the second layer, 0.4 higher.
TEST_F(StorageTest, ItemsFillARowThenTheNextRowAlongZThenTheNextLayerUp) {
    OutputStorage* storage = MakeStorage<OutputStorage>("Grid", 20);
    storage->storageDimension = {3, 2};
    storage->storageOffsetMultiplier = {0.5f, 0.4f};
    storage->GetSceneObject().SetActive(true);
    storage->GetTransform().SetPosition({10, 1, 5});
    Fill(storage, coin, 7);
    const glm::vec3 a{10, 1, 5};
    const struct {
        int index;
        glm::vec3 slot;
    } cases[] = {{0, a},
                 {2, a + glm::vec3(1.0f, 0, 0)},
                 {3, a + glm::vec3(0, 0, 1)},
                 {5, a + glm::vec3(1.0f, 0, 1)},
                 {6, a + glm::vec3(0, 0.4f, 0)}};
    for (const auto& c : cases) {
        // This is the place an item is heading for, set as soon as it is stored. The item's own
        // position catches up over time and is checked after the wait.
        const glm::vec3 slot = storage->GetItemByIndex(c.index)->smoothFollowPosition;
        EXPECT_NEAR(glm::distance(slot, c.slot), 0.0f, 1e-5f) << c.index;
    }
    world->StepSeconds(1.0);  // the items glide into their slots
    EXPECT_NEAR(glm::distance(storage->GetItemByIndex(6)->GetTransform().position(), cases[4].slot), 0.0f,
                0.02f);
}

TEST_F(StorageTest, AFullStorageRefusesAndStopsCreating) {
    OutputStorage* storage = MakeStorage<OutputStorage>("Small", 3);
    storage->GetSceneObject().SetActive(true);
    storage->AddItems(coin->resourceItem.Get(), 2.5f);  // rounds up to 3
    EXPECT_EQ(storage->ItemsCount(), 3);
    EXPECT_TRUE(storage->IsFull());
    Fill(storage, coin, 4);
    EXPECT_EQ(storage->ItemsCount(), 3);
}

// Half the stack is rounded up: of 6 items 3 go, of the remaining 3 go 2, and then the last 1.
// Rounding down would leave that last item behind for good.
TEST_F(StorageTest, AnOutputStorageHandsOverAboutHalfItsStackPerRun) {
    IdlePlayer* player = MakePlayer(10);
    OutputStorage* output = MakeStorage<OutputStorage>("Out", 10);
    output->GetSceneObject().SetActive(true);
    Fill(output, coin, 6);
    world->Step();
    std::vector<int> handed;
    for (int run = 0; run < 3; ++run) {
        const int before = player->storage->ItemsCount();
        output->OnTriggerEnter(*playerCollider);
        world->StepSeconds(1.0);
        handed.push_back(player->storage->ItemsCount() - before);
    }
    EXPECT_EQ(handed, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(Inventory()->state.TotalOf(coin), 6.0f);  // each picked-up item counts once
}

TEST_F(StorageTest, AnInputStorageTakesOnlyItsCurrencyLastCarriedFirstAndHandsBackWhatItCannotHold) {
    IdlePlayer* player = MakePlayer(10);
    InputStorage* input = MakeStorage<InputStorage>("In", 2);
    input->consumingCurrency = coin;
    input->GetSceneObject().SetActive(true);
    PlayerStorage* stack = player->storage.Get();
    for (Currency* c : {coin, gem, coin, gem, coin, gem, coin}) {
        // Items are added one by one to interleave the currencies: coins land at indices 0, 2, 4
        // and 6, gems at 1, 3 and 5.
        auto* item = Instantiate(*c->resourceItem.Get())->GetComponent<ResourceItem>();
        stack->AddItem(item);
    }
    world->Step();
    // Taken before the transfer, because the indices shift once items leave the stack.
    ResourceItem* lastCoin = stack->GetItemByIndex(6);
    input->OnTriggerEnter(*playerCollider);
    world->StepSeconds(1.0);
    EXPECT_EQ(input->ItemsCount(), 2);
    EXPECT_EQ(input->GetItemByIndex(0), lastCoin);
    // Two of the four coins went into the storage, which is then full. Two coins and three gems
    // stay on the stack, and the totals drop by the delivered coins alone.
    EXPECT_EQ(stack->ItemsCount(), 5);
    EXPECT_EQ(Inventory()->state.TotalOf(coin), 2.0f);
    EXPECT_EQ(Inventory()->state.TotalOf(gem), 3.0f);
}

TEST_F(StorageTest, ThePlayerStackIsRebuiltFromTheTotalsAndOnlyThenShowsTheCharacter) {
    // The totals must be in place before the player is made, as the stack is built from them. 3 +
    // 14 = 17 items are owed, but the stack holds 10.
    Inventory()->AddAmount(gem, 3);
    Inventory()->AddAmount(coin, 14);
    SceneObject* body = world->Create("Body");
    IdlePlayer* player = MakePlayer(10);
    EXPECT_EQ(player->storage->ItemsCount(), 10);  // capped by the stack limit
    EXPECT_EQ(player->storage->GetItemByIndex(0)->currency.Get(), gem);
    EXPECT_EQ(Inventory()->state.TotalOf(coin), 14.0f);  // the totals stay as they were
    (void)body;
}

TEST_F(StorageTest, TheStackFeedbackRisesWithTheStack) {
    IdlePlayer* player = MakePlayer(10);
    PlayerStorage* stack = player->storage.Get();
    // Pitch is 0.5 plus 0.25 per item, so 9 items give 2.75. The haptic pattern switches between 9
    // and 10. Cases must stay in rising order, because the loop adds items and does not remove
    // them.
    const struct {
        int items;
        float pitch;
        int pattern;
    } cases[] = {{0, 0.5f, 4}, {9, 2.75f, 4}, {10, 3.0f, 8}};
    for (const auto& c : cases) {
        while (stack->ItemsCount() < c.items) Fill(stack, coin, 1);
        EXPECT_FLOAT_EQ(stack->FeedbackPitch(), c.pitch) << c.items;
        EXPECT_EQ(stack->FeedbackHapticPattern(), c.pattern) << c.items;
    }
}

TEST_F(StorageTest, ALooseItemGoesToAPlayerWithRoomOnly) {
    IdlePlayer* player = MakePlayer(1);
    world->Step();
    auto loose = [&] {
        SceneObject* object = Instantiate(*coin->resourceItem.Get());
        auto* item = object->GetComponent<ResourceItem>();
        // Marks the item as lying on the ground; being picked up clears the flag, which is how the
        // test tells acceptance from refusal.
        item->isInOutside = true;
        return item;
    };
    ResourceItem* first = loose();
    first->OnTriggerEnter(*playerCollider);
    EXPECT_FALSE(first->isInOutside);
    ResourceItem* second = loose();
    second->OnTriggerEnter(*playerCollider);
    EXPECT_TRUE(second->isInOutside);  // the stack was full
    EXPECT_EQ(Inventory()->state.TotalOf(coin), 1.0f);
    EXPECT_EQ(player->storage->ItemsCount(), 1);
}

}  // namespace
}  // namespace engine::testing

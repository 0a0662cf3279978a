/*
 * Runs producing, crafting and construction buildings through simulated time and checks what they
 * store, report and destroy. A building is created inactive, given its storages and listeners, and
 * then activated, which starts its cycle; stepping the world carries items into the output
 * storage. The gathered events tell a running cycle from a wait for inputs and from a full
 * storage. Offline time has to be in the inventory before the activation, because the amount owed
 * is worked out there.
 */
#include "IdleFixture.h"
#include "idle/buildings/ConstructionBuilding.h"
#include "idle/buildings/CrafterBuilding.h"
#include "idle/buildings/storages/InputStorage.h"
#include "idle/ui/ProcessUI.h"

#include <cstdint>
#include <limits>

namespace engine::testing {
namespace {

using Buildings::ConstructionBuilding;
using Buildings::CrafterBuilding;
using Buildings::Storages::InputStorage;

class BuildingTest : public IdleFixture {
protected:
    // Returns the building still inactive, so that a test can add listeners and inputs before its
    // start. The output storage is activated here, ahead of the building that fills it.
    template <typename T = ProducerBuilding>
    T* MakeBuilding(Producer* producer, int outputLimit) {
        OutputStorage* output = MakeStorage<OutputStorage>("Output", outputLimit);
        output->GetSceneObject().SetActive(true);
        SceneObject* object = world->Create("Building");
        object->SetActive(false);
        T* building = object->AddComponent<T>();
        building->producer = producer;
        building->outputStorage = output;
        return building;
    }
    struct Reports {
        std::vector<float> progress;
        int finished = 0, fullFinished = 0, started = 0;
    };
    // The callbacks keep a reference to `reports`, so it has to stay alive while the building
    // runs.
    static void Listen(Buildings::Building* building, Reports& reports) {
        building->OnBuildingProgressChanged.Add([&reports](float p) { reports.progress.push_back(p); });
        building->OnBuildingProgressStarted.Add([&reports](ResourceItem*) { ++reports.started; });
        building->OnBuildingProgressFinished.Add([&reports](int, bool full) {
            ++reports.finished;
            if (full) ++reports.fullFinished;
        });
    }
};

TEST_F(BuildingTest, ACycleOfTwoSecondsYieldsThreeItemsUntilTheStorageIsFull) {
    ProducerBuilding* building = MakeBuilding(MakeProducer("Idle/Mine", coin, 3, 2.0f), 7);
    Reports reports;
    Listen(building, reports);
    building->GetSceneObject().SetActive(true);
    // 1.9 of 2 seconds is a progress of about 0.95, with nothing stored yet.
    world->StepSeconds(1.9);
    EXPECT_EQ(building->outputStorage->ItemsCount(), 0);
    EXPECT_GT(reports.progress.back(), 0.9f);
    world->StepSeconds(0.2);
    EXPECT_EQ(building->outputStorage->ItemsCount(), 3);
    // Three cycles have ended after 6.1 seconds and would make 9 items; the limit of 7 leaves room
    // for one in the last.
    world->StepSeconds(4.0);
    EXPECT_EQ(building->outputStorage->ItemsCount(), 7);  // the third cycle makes only one
    const int fullBefore = reports.fullFinished;
    world->Step(3);
    EXPECT_EQ(reports.fullFinished, fullBefore + 3);  // full is reported every waiting frame
}

TEST_F(BuildingTest, OfflineCatchUpIsCappedByTheOutputStorage) {
    clock.Advance(std::chrono::seconds(0));
    // Set before the activation: 3600 seconds at 10 seconds per item give the 360 items owed.
    Inventory()->state.offlineSeconds = 3600;
    ProducerBuilding* building = MakeBuilding(MakeProducer("Idle/Mine", coin, 1, 10.0f), 10);
    building->GetSceneObject().SetActive(true);
    EXPECT_FLOAT_EQ(building->offlineItemCount, 360.0f);
    world->StepSeconds(0.9);
    EXPECT_EQ(building->outputStorage->ItemsCount(), 0);
    // Only 1.1 seconds have passed, far less than a 10-second cycle, so these ten items come from
    // the catch-up alone.
    world->StepSeconds(0.2);
    EXPECT_EQ(building->outputStorage->ItemsCount(), 10);
}

TEST_F(BuildingTest, ACrafterWaitsForEveryInputAndConsumesOneOfEachPerItem) {
    CrafterBuilding* crafter = MakeBuilding<CrafterBuilding>(MakeProducer("Idle/Smith", gem, 1, 0.5f), 10);
    InputStorage* coins = MakeStorage<InputStorage>("Coins", 5);
    InputStorage* gems = MakeStorage<InputStorage>("Gems", 5);
    for (InputStorage* input : {coins, gems}) input->GetSceneObject().SetActive(true);
    crafter->inputStorages = {coins, gems};
    Reports reports;
    Listen(crafter, reports);
    crafter->GetSceneObject().SetActive(true);
    Fill(coins, coin, 2);
    // Time for two crafts of 0.5 seconds, yet the missing gems keep even the first from starting.
    world->StepSeconds(1.0);
    EXPECT_EQ(crafter->outputStorage->ItemsCount(), 0);
    EXPECT_TRUE(reports.progress.empty());
    EXPECT_EQ(reports.fullFinished, 0);  // one input empty: finished, not full
    EXPECT_GT(reports.finished, 50);
    Fill(gems, gem, 1);
    // Two crafts would fit into this time as well, but the single gem allows one, which leaves one
    // of the two coins.
    world->StepSeconds(1.2);
    EXPECT_EQ(crafter->outputStorage->ItemsCount(), 1);
    EXPECT_EQ(coins->ItemsCount(), 1);
    EXPECT_EQ(gems->ItemsCount(), 0);
}

// Decades away (a save stamp from long ago, a clock far ahead) with no inputs to craft from:
// the catch-up makes nothing and returns at once instead of counting past a float's reach.
TEST_F(BuildingTest, DecadesAwayWithNothingToCraftFromMakeNothingAndEndTheCatchUp) {
    // At 0.5 seconds per item this owes about 4.3 billion items. A float counts in steps of one
    // only up to 16,777,216, after which adding 1 no longer changes it.
    Inventory()->state.offlineSeconds = std::numeric_limits<std::int32_t>::max();
    CrafterBuilding* crafter = MakeBuilding<CrafterBuilding>(MakeProducer("Idle/Smith", gem, 1, 0.5f), 10);
    InputStorage* coins = MakeStorage<InputStorage>("Coins", 5);
    coins->GetSceneObject().SetActive(true);
    crafter->inputStorages = {coins};
    crafter->GetSceneObject().SetActive(true);
    ASSERT_GT(crafter->offlineItemCount, 1e9f);
    world->StepSeconds(1.1);  // the catch-up runs one second after the start
    EXPECT_EQ(crafter->outputStorage->ItemsCount(), 0);
    Fill(coins, coin, 3);  // and the crafter goes on as usual
    // Three crafts take 1.5 seconds, one for each coin.
    world->StepSeconds(1.6);
    EXPECT_EQ(crafter->outputStorage->ItemsCount(), 3);
}

TEST_F(BuildingTest, APaidItemJumpsInShrinksAndIsDestroyed) {
    SceneObject* site = world->Create("Site");
    auto* construction = site->AddComponent<ConstructionBuilding>();
    SceneObject* entry = world->Create("Entry", site);
    entry->GetTransform().SetLocalPosition({0, 1, 0});
    construction->entryPoint = &entry->GetTransform();
    ResourceItem* item = Instantiate(*coin->resourceItem.Get())->GetComponent<ResourceItem>();
    item->isFrozen = true;
    item->GetTransform().SetPosition({4, 0, 0});
    // The reference turns empty once the item is destroyed, which the raw pointer cannot show.
    Ref<ResourceItem> paid = item;
    bool completed = false;
    construction->TakeItemAndDestroy(item, [&] { completed = true; });
    world->StepSeconds(0.17);  // the jump has landed
    EXPECT_NEAR(glm::distance(item->GetTransform().position(), glm::vec3(0, 1, 0)), 0.0f, 0.01f);
    world->StepSeconds(0.17);  // and the shrink is over
    EXPECT_TRUE(completed);
    world->StepSeconds(0.2);
    EXPECT_FALSE(paid.Get());
}

}  // namespace
}  // namespace engine::testing

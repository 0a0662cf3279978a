/*
 * Checks how a building slot moves from hidden to unlocked to producing as a player pays for it
 * item by item. MakeSlot wires a slot and its construction site; stepping the world then lets the
 * unlock pass find the producer among the inventory's available ones, and a trigger enter with the
 * player's collider starts the payments. The tests read state, paid amount and label after fixed
 * stretches of time chosen to fall between payment ticks, so a changed tick or step length can
 * move a check to the wrong side of a payment.
 */
#include "IdleFixture.h"
#include "idle/buildings/ConstructionBuilding.h"
#include "idle/slots/PlaceSlot.h"
#include "idle/ui/ConstructionUI.h"
#include "platform/scene/MeshRenderer.h"

namespace engine::testing {
namespace {

using Buildings::ConstructionBuilding;
using Objects::Slots::PlaceSlot;
using Objects::Slots::PlaceSlotState;
using UIElements::ConstructionUI;

class PlaceSlotTest : public IdleFixture {
protected:
    PlaceSlot* MakeSlot(Producer* producer, const std::string& id = "slot-1") {
        Inventory();
        SceneObject* object = world->Create("Slot");
        // The object stays inactive while its parts are added and wired, and is activated last, so
        // the components wake with their references already set.
        object->SetActive(false);
        PlaceSlot* slot = object->AddComponent<PlaceSlot>();
        slot->uniqueId = id;
        slot->data.producer = producer;
        SceneObject* container = world->Create("Container", object);
        SceneObject* site = world->Create("Site", container);
        auto* construction = site->AddComponent<ConstructionBuilding>();
        SceneObject* label = world->Create("Label", site);
        auto* ui = label->AddComponent<ConstructionUI>();
        ui->infoText = label->AddComponent<TextLabel>();
        construction->constructionUI = ui;
        slot->container = container;
        slot->constructionBuilding = construction;
        object->SetActive(true);
        return slot;
    }
    std::string Label(PlaceSlot* slot) { return slot->constructionBuilding->constructionUI->infoText->text; }
};

TEST_F(PlaceSlotTest, ThreePaymentsBuildAProducerCostingThree) {
    Producer* mine = MakeProducer("Idle/Mine", coin, 1);
    mine->cost = {coin, 3};
    IdlePlayer* player = MakePlayer(10);
    PlaceSlot* slot = MakeSlot(mine);
    world->Step();
    // The producer is not among the available ones yet, so the site must still be hidden.
    EXPECT_FALSE(slot->container->activeSelf());
    Inventory()->itemRefs.availableProducers = {mine};
    world->StepSeconds(1.1);  // the unlock pass shows the site
    EXPECT_EQ(slot->State(), PlaceSlotState::Unlocked);
    EXPECT_TRUE(slot->container->activeSelf());
    Fill(player->storage.Get(), coin, 4);
    Fill(player->storage.Get(), gem, 1);
    slot->tickTimer = 0.5f;  // room for the label to type in (0.15 s) between payments
    slot->OnTriggerEnter(*playerCollider);
    std::vector<std::string> labels;
    // Payments fall at about 0.5, 1.0 and 1.5 s. This offset puts the reads at 0.75, 1.25 and 1.75
    // s, when each label has finished typing and the next payment is still to come.
    world->StepSeconds(0.25);  // read halfway between payments
    for (int tick = 0; tick < 3; ++tick) {
        world->StepSeconds(0.5);
        labels.push_back(Label(slot));
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"2", "1", "0"}));
    EXPECT_EQ(slot->State(), PlaceSlotState::Producing);
    EXPECT_EQ(player->storage->ItemsCount(), 2);  // one coin and the gem are left
}

TEST_F(PlaceSlotTest, AnEmptyHandedPlayerStartsNoPaymentsAndAFractionalPriceNeedsTheThirdItem) {
    Producer* mine = MakeProducer("Idle/Mine", coin, 1);
    mine->cost = {coin, 2.5f};
    mine->isUnlocked = true;
    Inventory()->itemRefs.availableProducers = {mine};
    IdlePlayer* player = MakePlayer(10);
    PlaceSlot* slot = MakeSlot(mine);
    world->StepSeconds(1.1);
    slot->OnTriggerEnter(*playerCollider);
    Fill(player->storage.Get(), coin, 3);
    world->StepSeconds(1.0);
    EXPECT_EQ(slot->data.paidAmount, 0.0f);  // entered empty: no ticks
    // Payments start on entry, so items gained while standing inside change nothing until the
    // player leaves and enters again.
    slot->OnTriggerExit(*playerCollider);
    slot->OnTriggerEnter(*playerCollider);
    // With the slot's own tick time, two items are in after 0.25 s, which is short of 2.5. The
    // third lands before 0.35 s and completes the slot, overpaying by half: 2.5 - 3 = -0.5.
    world->StepSeconds(0.25);
    EXPECT_EQ(slot->State(), PlaceSlotState::Unlocked);
    world->StepSeconds(0.1);
    EXPECT_EQ(slot->State(), PlaceSlotState::Producing);
    EXPECT_FLOAT_EQ(slot->data.RemainingAmount(), -0.5f);
}

TEST_F(PlaceSlotTest, PaymentsSurviveARestart) {
    Producer* mine = MakeProducer("Idle/Mine", coin, 1);
    mine->cost = {coin, 5};
    PlaceSlot* slot = MakeSlot(mine);
    slot->data.state = PlaceSlotState::Unlocked;
    slot->data.paidAmount = 2;
    world->Step();
    Restart();
    // MakeSlot gives the same default id again, which ties the new slot to the record of the old
    // one. The label then shows 5 - 2 = 3.
    slot = MakeSlot(mine);
    slot->data.state = PlaceSlotState::Invisible;  // the saved record replaces the configured one
    world->StepSeconds(0.3);
    EXPECT_EQ(slot->State(), PlaceSlotState::Unlocked);
    EXPECT_EQ(Label(slot), "3");
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

TEST_F(PlaceSlotTest, TheBuildingStaysHiddenUntilTheSlotIsComplete) {
    Producer* mine = MakeProducer("Idle/Mine", coin, 1);
    mine->cost = {coin, 1};
    auto tpl = ObjectTemplate::CreateEmpty("MineBuilding");
    // The renderer makes the building countable: the list of renderers is empty while the building
    // is inactive and holds one once it shows.
    tpl->root()->AddComponent<MeshRenderer>();
    mine->objectTemplate =
        static_cast<ObjectTemplate*>(AssetDatabase::Add("Templates/MineBuilding", std::move(tpl)));
    PlaceSlot* slot = MakeSlot(mine);
    world->Step();
    ASSERT_NE(slot->nextVisibleObject(), nullptr);
    EXPECT_FALSE(slot->nextVisibleObject()->activeInHierarchy());
    EXPECT_TRUE(MeshRenderer::All().empty());
    // Setting the state directly skips the payments, since just the effect of completion is tested
    // here.
    slot->SetState(PlaceSlotState::Producing);
    EXPECT_TRUE(slot->nextVisibleObject()->activeInHierarchy());
    EXPECT_EQ(MeshRenderer::All().size(), 1u);
}

}  // namespace
}  // namespace engine::testing

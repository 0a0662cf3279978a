/*
 * Checks the rules of the idle economy: when requirements are met, how totals change, what
 * producers earn per second, what can be bought and when producers unlock. Most tests set up the
 * inventory's state by hand and call it directly, without letting time pass. The unlock test
 * instead fills the catalogue and steps the world, so that the inventory's own timed pass does the
 * work. The order of entries in these lists matters, both for earnings and for unlocking.
 */
#include "IdleFixture.h"

#include <stdexcept>

namespace engine::testing {
namespace {

using Scriptables::Operation;
using Scriptables::Requirement;
using Scriptables::RequirementGroup;
using Scriptables::RequirementOperand;
using Scriptables::RequirementType;
using Scriptables::UpgradePerk;

class IdleInventoryTest : public IdleFixture {
protected:
    Requirement Needs(Currency* currency, float amount) {
        Requirement r;
        r.requirementType = RequirementType::Currency;
        r.unlockAmount = {currency, amount};
        return r;
    }
    static RequirementGroup Group(RequirementOperand op, std::vector<Requirement> requirements) {
        return RequirementGroup{op, std::move(requirements)};
    }
};

// Each group's operand joins it to the result of the groups before it, so the first group's
// operand has no effect. Were it to join a group to the next one instead, the second and third
// rows would swap their results. A missing list and an empty group both count as met.
TEST_F(IdleInventoryTest, GroupsFoldLeftToRightEachJoiningByItsOwnOperand) {
    IdleInventory* inv = Inventory();
    inv->AddAmount(coin, 1);  // A met (coin >= 1), B not (gem never touched)
    const Requirement a = Needs(coin, 1), b = Needs(gem, 0);
    const struct {
        std::vector<RequirementGroup> groups;
        bool met;
    } cases[] = {
        {{}, true},
        {{Group(RequirementOperand::And, {a}), Group(RequirementOperand::Or, {b})}, true},   // (A) OR B
        {{Group(RequirementOperand::Or, {a}), Group(RequirementOperand::And, {b})}, false},  // A AND B
        {{Group(RequirementOperand::Or, {a, b})}, false},  // inside a group always AND
        {{Group(RequirementOperand::Or, {b}), Group(RequirementOperand::Or, {a})}, true},
        {{Group(RequirementOperand::And, {})}, true},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(inv->IsUnlocked(cases[i].groups), cases[i].met) << i;
}

TEST_F(IdleInventoryTest, RequirementsByKind) {
    IdleInventory* inv = Inventory();
    Producer* mine = MakeProducer("Idle/Mine", coin, 1);
    Upgrade* drill = Add<Upgrade>("Idle/Drill");
    inv->AddAmount(coin, 10);
    Requirement producer;
    producer.requirementType = RequirementType::Producer;
    producer.unlockProducer = {mine, 99};  // the count plays no part
    Requirement emptyProducer;
    emptyProducer.requirementType = RequirementType::Producer;
    Requirement upgrade;
    upgrade.requirementType = RequirementType::Upgrade;
    upgrade.unlockUpgrade = drill;
    // A single group with a single requirement, so the answer is that requirement's own.
    auto met = [&](const Requirement& r) { return inv->IsUnlocked({Group(RequirementOperand::And, {r})}); };
    EXPECT_TRUE(met(Needs(coin, 10)));  // equal counts
    EXPECT_FALSE(met(Needs(coin, 10.5f)));
    EXPECT_FALSE(met(Needs(gem, 0)));  // never touched, even for 0
    // A requirement without a currency asks for nothing, whatever its amount.
    EXPECT_TRUE(met(Needs(nullptr, 5)));
    EXPECT_FALSE(met(producer));
    EXPECT_TRUE(met(emptyProducer));
    // Written straight into the state: being listed there is what meets the requirement, with no
    // purchase needed.
    inv->state.unlockedProducers.emplace_back(mine);
    EXPECT_TRUE(met(producer));
    EXPECT_FALSE(met(upgrade));
    Requirement bad;
    // A value outside the known kinds has to throw rather than count as met or unmet.
    bad.requirementType = static_cast<RequirementType>(7);
    EXPECT_THROW(met(bad), std::out_of_range);
}

TEST_F(IdleInventoryTest, TotalsNeverGoBelowZero) {
    IdleInventory* inv = Inventory();
    inv->AddAmount(coin, 3);
    // Taking 5 from 3 reports failure but still empties the total, so a caller that must not lose
    // the rest has to check the price first.
    EXPECT_FALSE(inv->RemoveAmount(coin, 5));
    EXPECT_EQ(inv->state.TotalOf(coin), 0.0f);
    inv->AddAmount(coin, 8);
    EXPECT_TRUE(inv->RemoveAmount(coin, -5));  // the sign of a removal is ignored
    EXPECT_EQ(inv->state.TotalOf(coin), 3.0f);
}

TEST_F(IdleInventoryTest, ProducerPerksActOnTheRunningAmountThenCurrencyPerksLast) {
    IdleInventory* inv = Inventory();
    Producer* first = MakeProducer("Idle/First", coin, 2);
    Producer* second = MakeProducer("Idle/Second", coin, 3);
    Upgrade* upgrade = Add<Upgrade>("Idle/Boost");
    // The order counts, because a perk multiplies all that has been summed up to its producer.
    // With `second` listed first, the first check below would give (3 + 2) x 2 = 10 instead of 7.
    inv->state.unlockedProducers = {first, second};
    inv->state.unlockedUpgrades = {upgrade};
    UpgradePerk perk;
    perk.operation = Operation::Multiply;
    perk.amount = 2;
    perk.targetProducer = first;
    upgrade->upgradePerks = {perk};
    EXPECT_EQ(inv->CalculatePerSecondAmount(coin), 7.0f);  // (2 x 2) + 3
    upgrade->upgradePerks[0].targetProducer = second;
    EXPECT_EQ(inv->CalculatePerSecondAmount(coin), 10.0f);  // (2 + 3) x 2
    UpgradePerk plusOne;
    plusOne.operation = Operation::Add;
    plusOne.amount = 1;
    plusOne.targetCurrency = coin;
    // Applied in list order, the extra coin would be doubled too: (2 + 1 + 3) x 2 = 12. Kept for
    // last, it gives 10 + 1 = 11.
    upgrade->upgradePerks.insert(upgrade->upgradePerks.begin(), plusOne);  // listed first, applied last
    EXPECT_EQ(inv->CalculatePerSecondAmount(coin), 11.0f);
    // One tick pays out one second's amount, here onto a total of zero.
    inv->Tick(coin);
    EXPECT_EQ(inv->state.TotalOf(coin), 11.0f);
}

TEST_F(IdleInventoryTest, PricesAndPurchases) {
    IdleInventory* inv = Inventory();
    Producer* mine = MakeProducer("Idle/Mine", gem, 1);
    // The fraction of a price is dropped, so 12 coins are enough and the purchase leaves exactly
    // zero.
    mine->cost = {coin, 12.9f};
    Upgrade* drill = Add<Upgrade>("Idle/Drill");
    drill->cost = {coin, 5};
    inv->AddAmount(coin, 12);
    EXPECT_EQ(inv->ProducerCost(mine).amount, 12.0f);
    EXPECT_TRUE(inv->CanBuy(mine));
    inv->BuyProducer(mine);
    EXPECT_EQ(inv->state.TotalOf(coin), 0.0f);
    ASSERT_EQ(inv->state.unlockedProducers.size(), 1u);
    inv->AddAmount(coin, 12);
    EXPECT_TRUE(inv->CanBuy(mine));  // bought again: paid again, listed once
    inv->BuyProducer(mine);
    EXPECT_EQ(inv->state.unlockedProducers.size(), 1u);
    // The second purchase of the mine has used up the coins again.
    EXPECT_FALSE(inv->CanBuy(drill));
    inv->AddAmount(coin, 5);
    EXPECT_TRUE(inv->CanBuy(drill));
    inv->BuyUpgrade(drill);
    EXPECT_EQ(inv->state.unlockedUpgrades.size(), 1u);
    // The coins are there this time, so the refusal can only come from the upgrade being unlocked
    // already.
    inv->AddAmount(coin, 5);
    EXPECT_FALSE(inv->CanBuy(drill));  // already unlocked
    // A currency and a null item are not held back by any price.
    EXPECT_TRUE(inv->CanBuy(coin));
    EXPECT_TRUE(inv->CanBuy(nullptr));
}

TEST_F(IdleInventoryTest, UnlockPassAppendsInCatalogueOrderAndAnnouncesEachOnce) {
    IdleInventory* inv = Inventory();
    Producer* free = MakeProducer("Idle/Free", coin, 1);
    Producer* next = MakeProducer("Idle/Next", coin, 1);
    Requirement needsFree;
    needsFree.requirementType = RequirementType::Producer;
    needsFree.unlockProducer.producer = free;
    next->requirementGroups = {Group(RequirementOperand::And, {needsFree})};
    Producer* flagged = MakeProducer("Idle/Flagged", coin, 1);
    // The flag overrides the requirements: no gem is ever added here, yet the producer unlocks in
    // the first pass.
    flagged->isUnlocked = true;
    flagged->requirementGroups = {Group(RequirementOperand::And, {Needs(gem, 100)})};
    // `next` stands ahead of the producer it depends on. The pass goes through the list once, so
    // it finds `free` still locked and has to leave `next` for the following pass.
    inv->itemRefs.availableProducers = {next, free, flagged};
    std::vector<Producer*> announced;
    inv->events.onUnlockProducer.Add([&](Producer* p) { announced.push_back(p); });
    world->Step();
    EXPECT_TRUE(announced.empty());  // the first pass waits one checkUnlockTime
    world->StepSeconds(1.1);
    EXPECT_EQ(announced, (std::vector<Producer*>{free, flagged}));  // `next` saw `free` too late
    world->StepSeconds(1.0);
    EXPECT_EQ(announced, (std::vector<Producer*>{free, flagged, next}));
    // Further passes run in this time and must not announce an unlocked producer again.
    world->StepSeconds(3.0);
    EXPECT_EQ(announced.size(), 3u);
}

}  // namespace
}  // namespace engine::testing

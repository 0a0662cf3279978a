/*
 * Builds a manager and a pick-up from JSON text, with their item definition in a separate asset
 * file, and checks that each named field arrives. The item file is written under a temporary asset
 * root, the objects are built and handed to the active scene, and one step lets the pick-up find
 * its item. The root must be switched before anything is loaded.
 */
#include "CollectiblesFixture.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/LoadContext.h"
#include "platform/core/Scene.h"
#include "runner/Collectible.h"
#include "support/TempFolder.h"

#include <nlohmann/json.hpp>

namespace engine::testing {
namespace {

using Game::Scripts::Play::Collectibles::Collectible;

class CollectiblesContentTest : public CollectiblesFixture {
protected:
    void SetUp() override {
        CollectiblesFixture::SetUp();
        // Asset lookups share one root, so the old one is kept and put back in TearDown; later
        // tests would otherwise search a folder that belonged to this one.
        previousRoot = AssetDatabase::Root();
        AssetDatabase::SetRoot(content.str());
    }
    void TearDown() override {
        CollectiblesFixture::TearDown();
        AssetDatabase::SetRoot(previousRoot);
    }
    SceneObject* Load(const char* text) {
        LoadContext ctx("test.json");
        auto roots = ContentLoader::BuildObjects(nlohmann::json::parse(text), ctx);
        // Moves the first root into the scene, which owns it from then on; the returned pointer is
        // just for looking. The text must describe at least one object without a parent, and
        // further roots would be dropped.
        return world.app().Scenes().GetActiveScene().AddRoot(std::move(roots.front()));
    }

    TempFolder content;
    std::string previousRoot;
};

TEST_F(CollectiblesContentTest, ItemsManagerAndPickUpsComeFromContentByTheirNames) {
    // Has to exist before the objects are loaded, which name it as Items/Coin without the
    // extension.
    content.Write(
        "Items/Coin.json",
        R"({"type": "CollectibleItem", "fields": {"type": "CollectibleType1", "factorType": "Positive"}})");
    // The item is Positive and the pick-up Negative, so the checks can tell whose factor was read.
    // Listing the coin twice gives the lookup by type number the same item in either slot.
    SceneObject* root = Load(R"({"objects": [
        {"id": 1, "name": "Collectibles", "components": [{"type": "Game.Scripts.Play.Collectibles.CollectibleManager",
            "fields": {"currencies": [{"type": "CollectibleType1", "amount": 4}, {"type": "None", "amount": 1}],
                       "allCollectableItems": [{"asset": "Items/Coin"}, {"asset": "Items/Coin"}]}}]},
        {"id": 2, "parent": 1, "name": "Coin", "components": [{"type": "Collectible",
            "fields": {"type": "CollectibleType1", "factorType": "Negative", "valueOfCollectible": 6}}]}]})");
    world.Step();

    auto* manager = root->GetComponent<CollectibleManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(CollectibleManager::Instance(), manager);
    ASSERT_EQ(manager->currencies.size(), 2u) << "an authored list is kept";
    EXPECT_EQ(manager->GetCollectibleType1Amount(), 4.0f);
    EXPECT_EQ(manager->currencies[1].type, ItemType::None);
    ASSERT_EQ(manager->allCollectableItems.size(), 2u);
    const CollectibleItem* coin = manager->allCollectableItems[1].Get();
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->type, ItemType::CollectibleType1);
    EXPECT_EQ(coin->factorType, CollectibleItem::FactorType::Positive);

    auto* pickUp = root->GetComponentInChildren<Collectible>();
    ASSERT_NE(pickUp, nullptr);
    EXPECT_EQ(pickUp->factorType, CollectibleItem::FactorType::Negative);
    EXPECT_EQ(pickUp->valueOfCollectible, 6);
    // Same object, not an equal copy: the pick-up refers to the definition held in the manager's
    // list.
    EXPECT_EQ(pickUp->collectableItem.Get(), coin);
}

}  // namespace
}  // namespace engine::testing

// The level indicator, the collectible counter and the test-device marker.

#include "hud/HudFixture.h"
#include "platform/services/DeviceInfo.h"
#include "runner/CollectibleManager.h"

namespace engine::testing {
namespace {

using Game::Scripts::Play::Collectibles::CollectibleItem;
using Game::Scripts::Play::Collectibles::CollectibleManager;
using Game::Scripts::UI::LevelProgressBar;

// Adds the level bar, its slider and index captions, the level caption and the collectible caption
// to the panel that the base fixture builds. The tests then call the panel directly and read the
// widgets back, with no frame stepped in between.
class GamePanelDisplayTest : public HudFixture {
protected:
    void SetUp() override {
        // Has to run first, because it creates hud, the parent of the objects made here, and
        // panel, which receives them.
        HudFixture::SetUp();
        SceneObject* barObject = world.Create("Bar", hud);
        bar = barObject->AddComponent<LevelProgressBar>();
        bar->slider = world.Create("Slider", barObject)->AddComponent<Slider>();
        bar->currentLevelIndexText = world.Create("Current", barObject)->AddComponent<Text>();
        bar->nextLevelIndexText = world.Create("Next", barObject)->AddComponent<Text>();
        panel->levelProgressBar = bar;
        panel->levelIndexText = world.Create("LevelText", hud)->AddComponent<Text>();
        panel->collectibleBarText = world.Create("Collectibles", hud)->AddComponent<Text>();
    }
    LevelProgressBar* bar = nullptr;
};

TEST_F(GamePanelDisplayTest, TheProgressBarNeverLooksEmptyOrFull) {
    // Progress is held between 0.06 and 0.94: -3 and 0 both show 0.06, 1 and 2 show 0.94, and 0.07
    // passes unchanged just inside the lower end.
    const std::pair<float, float> cases[] = {{0.0f, 0.06f},  {1.0f, 0.94f},  {0.5f, 0.5f},
                                             {-3.0f, 0.06f}, {0.07f, 0.07f}, {2.0f, 0.94f}};
    for (auto [progress, shown] : cases) {
        panel->UpdateProgressBar(progress);
        EXPECT_FLOAT_EQ(bar->slider->value(), shown) << progress;
    }
}

TEST_F(GamePanelDisplayTest, TheLevelCaptionAndIndicatorShowThisAndTheNextLevel) {
    panel->UpdateLevelIndex("LEVEL 4", 4);
    EXPECT_EQ(panel->levelIndexText->text(), "LEVEL 4");
    EXPECT_EQ(bar->currentLevelIndexText->text(), "4");
    // The next level is the given index plus one, so 4 gives 5.
    EXPECT_EQ(bar->nextLevelIndexText->text(), "5");
}

TEST_F(GamePanelDisplayTest, AmountsReadInTheInvariantGeneralForm) {
    // Up to seven significant digits are printed. 1234567 therefore stays whole, while the eight
    // digits of 12345678 round to 1.234568E+07.
    const std::pair<float, const char*> cases[] = {
        {7.0f, "7"},
        {2.5f, "2.5"},
        {0.0f, "0"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},
        {0.1f, "0.1"},
        {1234.5f, "1234.5"},  // no thousands separator
    };
    for (auto [amount, text] : cases) EXPECT_EQ(GamePanel::AmountText(amount), text) << amount;
}

TEST_F(GamePanelDisplayTest, TheCollectibleCounterShowsTheFirstCurrency) {
    CollectibleManager* collectibles = CollectibleManager::Instance();
    collectibles->AddAmount(7, CollectibleItem::Type::CollectibleType1);
    panel->UpdateCollectibleBar();
    EXPECT_EQ(panel->collectibleBarText->text(), "7");

    // Adds to the 7 already held, and the seven-digit total still appears without separator or
    // exponent.
    collectibles->AddAmount(1'000'000, CollectibleItem::Type::CollectibleType1);
    panel->UpdateCollectibleBar();
    EXPECT_EQ(panel->collectibleBarText->text(), "1000007");
}

TEST_F(GamePanelDisplayTest, TheTestMarkerShowsOnlyOnListedDevices) {
    SceneObject* marker = world.Create("DeviceTest", hud);
    panel->deviceTest = marker;
    const std::string self = DeviceInfo::UniqueIdentifier();
    // The own identifier comes second in the last list, so a check of the first entry alone would
    // fail.
    const std::pair<std::vector<std::string>, bool> cases[] = {
        {{}, false},
        {{"00000000-0000000000000000"}, false},
        {{"00000000-0000000000000000", self}, true},
    };
    for (const auto& [ids, shown] : cases) {
        // Starts from the opposite state, so the check has to switch the marker itself, off as
        // well as on.
        marker->SetActive(!shown);
        panel->CheckSpecificDevice(ids);
        EXPECT_EQ(marker->activeSelf(), shown) << ids.size();
    }
}

}  // namespace
}  // namespace engine::testing

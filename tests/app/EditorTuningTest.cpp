// The tuning editor on the shipped game, in-process: its widgets tune the running game, its
// level list scrolls inside its frame, and a level it loads shows in the top bar.
#include "HeadlessGame.h"
#include "editor/EditorGameSettings.h"
#include "editor/EditorHome.h"
#include "editor/EditorPanel.h"
#include "editor/LevelList.h"
#include "framework/GameSettings.h"
#include "hud/GamePanel.h"
#include "level/LevelManager.h"
#include "platform/storage/Preferences.h"
#include "platform/time/Time.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/UiEventDispatcher.h"
#include "screen/MenuManager.h"
#include "shooter/CurrentLevelManager.h"
#include "shooter/PlayerController.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace ringshot::testing {
namespace {

using engine::Preferences;
using Game::Scripts::LevelManagement::LevelManager;
using Game::Scripts::UI::Components::RangeInputField;
using Game::Scripts::UI::Editors::EditorGameSettings;
using Game::Scripts::UI::Editors::LevelList;

Game::Scripts::UI::GamePanel* Hud() {
    return ZarvoGame::Managers::MenuManager::Instance()->GamePanel();
}
Game::Scripts::UI::EditorPanel* Editor() {
    return ZarvoGame::Managers::MenuManager::Instance()->EditorPanel();
}
// Looked up on each call, through the level manager's current level. Call it again after a level
// load instead of keeping the pointer, or the check may read the turret of the level just left.
ZarvoGame::PlayerController* Turret() {
    return LevelManager::Instance()->currentLevelManager->playerController.Get();
}
// An unset reference gives "(none)", so a missing label fails its comparison with readable text
// instead of being dereferenced.
std::string Caption(const engine::Ref<engine::Text>& text) {
    return text ? text->text() : "(none)";
}
/// A child object of `parent` by name, or nullptr.
engine::SceneObject* Child(engine::Component& parent, const std::string& name) {
    engine::Transform* child = parent.GetTransform().Find(name);
    return child ? &child->GetSceneObject() : nullptr;
}
// Gives nullptr both when the child is missing and when it has no T. Press takes that nullptr and
// returns false, so a misspelt child name ends in a failed ASSERT_TRUE(Press(...)).
template <typename T>
T* ChildControl(engine::Component& parent, const std::string& name) {
    engine::SceneObject* child = Child(parent, name);
    return child ? child->GetComponent<T>() : nullptr;
}
// Goes through the dispatcher's Click, not straight to a handler, so a running game must have set
// up the current dispatcher.
bool Press(const engine::Component* control) {
    return control && engine::UiEventDispatcher::current()->Click(control->GetSceneObject());
}

// GoogleTest builds a new fixture for each test, so no test sees another's preferences. The game
// is a local of the test body and is destroyed before `data`, so its folder outlives it.
class EditorTuning : public ::testing::Test {
protected:
    /// A returning player with money to spend, the editor open on its tuning page.
    void Open(HeadlessGame& game) {
        // The ASSERT macros return from a void function, which is why Open hands its result over
        // in `page` instead of returning it.
        ASSERT_TRUE(game.ok());
        game.Step(2);
        Hud()->EditorButtonTapped();  // what the long press does
        game.Step(1);
        Editor()->TogglePage();  // what the right PIN does
        game.Step(2);
        page = Editor()->gameSettings.Get();
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->GetSceneObject().activeInHierarchy());
    }
    HeadlessGame::Setup Player() {
        HeadlessGame::Setup setup;
        setup.dataDir = data.path();
        // 5000 covers the dearest test, which buys at 100, 200 and 450, 750 in total. The top bar
        // test replaces the amount before it starts its game.
        setup.intPreferences = {{"Tutorial", 1}, {"MoneyCount", 5000}};
        return setup;
    }
    engine::testing::TempFolder data;
    EditorGameSettings* page = nullptr;
};

// Each row reads the shipped value, moves the slider, checks the game and the field, then presses
// reset. Because a row undoes its own change, the next one starts from shipped values again, and
// two rows may share a field to check two effects of it.
TEST_F(EditorTuning, EachSliderTunesTheRunningGameAndItsResetBringsBackTheShippedValue) {
    HeadlessGame game(Player());
    Open(game);
    auto* hud = Hud();
    auto* settings = Game::Settings::GameSettings::Current();
    ASSERT_NE(settings, nullptr);
    // `read` is called three times per row, so it must fetch the value afresh. The lambdas capture
    // the hud and settings pointers, not the numbers behind them. No purchase has been made here,
    // so the current price of an upgrade equals its first price and can be compared with the price
    // slider directly.
    struct Case {
        const char* what;
        RangeInputField* field;
        float value;
        std::function<float()> read;
    };
    const Case cases[] = {
        {"cooldown", page->cooldownField.Get(), 0.8f, [] { return Turret()->shootCooldown; }},
        {"stored cooldown", page->cooldownField.Get(), 0.7f,
         [] { return Preferences::GetFloat("UpgradeCoolDown"); }},
        {"ring speed", page->ringSpeedField.Get(), 1.0f, [=] { return settings->layerTurnSpeed; }},
        {"fastest rings", page->ringSpeedField.Get(), 1.0f, [=] { return settings->layerTurnMaxSpeed / 4; }},
        {"faster price", page->firstPriceFields[0].Get(), 50, [=] { return float(hud->upgradeOneCount); }},
        {"faster growth", page->priceFactorFields[0].Get(), 4, [=] { return hud->upgradeOneCrossCount; }},
        {"shooter price", page->firstPriceFields[1].Get(), 2000,
         [] { return float(Preferences::GetInt("UpgradoTwo")); }},
        {"shooter growth", page->priceFactorFields[1].Get(), 2, [=] { return hud->upgradeTwoCrossCount; }},
        {"ball price", page->firstPriceFields[2].Get(), 500, [=] { return float(hud->upgradeThreeCount); }},
        {"ball growth", page->priceFactorFields[2].Get(), 1.5f, [=] { return hud->upgradeThreeCrossCount; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.field, nullptr);
        // Must be read before the slider moves, since the reset is judged against it.
        const float shipped = c.read();
        c.field->slider->SetValue(c.value);  // as a drag along the slider sets it
        EXPECT_FLOAT_EQ(c.read(), c.value);
        EXPECT_FLOAT_EQ(c.field->Value(), c.value);
        ASSERT_TRUE(Press(c.field->resetButton.Get()));
        EXPECT_FLOAT_EQ(c.read(), shipped);
        // The expected text comes from the field's own formatter, so the row checks the number
        // shown without fixing its number of decimals here.
        EXPECT_EQ(c.field->inputField->text(), RangeInputField::FormatNumber(shipped));
    }
    EXPECT_FLOAT_EQ(Turret()->shootCooldown, Turret()->startShootCoolDown) << "the shipped cooldown";
    EXPECT_EQ(Caption(hud->textUpgradeOne), "$100");

    // Typed values go in as well; what the game cannot take is held at its limit and shown so.
    page->firstPriceFields[0]->inputField->SetText("-5");
    // A typed price below 1 is raised to 1, and the field's text is rewritten to match, so the
    // page doesn't show a price the game isn't using.
    EXPECT_EQ(hud->upgradeStartOneCount, 1);
    EXPECT_EQ(page->firstPriceFields[0]->inputField->text(), "1");
    page->cooldownField->inputField->SetText("0.05");
    // 0.3 is the shortest cooldown the game takes. The test of the purchase button relies on the
    // same limit.
    EXPECT_FLOAT_EQ(Turret()->shootCooldown, 0.3f);
    page->cooldownField->slider->SetNormalizedValue(0.2137f);  // wherever the finger lets go
    // The slider position gives a value of two decimals, and the turret gets that same 0.88. A
    // longer fraction in the game behind a rounded text would fail here.
    EXPECT_FLOAT_EQ(Turret()->shootCooldown, 0.88f);
    EXPECT_EQ(page->cooldownField->inputField->text(), "0.88");
    page->ringSpeedField->inputField->SetText("3");
    EXPECT_FLOAT_EQ(settings->layerTurnSpeed, 3.0f) << "past the slider's end, as typed";
    // At this point the first price is 1, the cooldown 0.88 and the ring speed 3, so one press has
    // to bring back three changed values.
    ASSERT_TRUE(Press(ChildControl<engine::Button>(*page, "ResetTuningButton")));
    EXPECT_EQ(hud->upgradeStartOneCount, 100);
    EXPECT_FLOAT_EQ(Turret()->shootCooldown, 1.5f);
    EXPECT_FLOAT_EQ(settings->layerTurnSpeed, 0.5f);
    // The slowest ring speed has no row in the table above. It is checked here at its shipped 0.1,
    // a fifth of the shipped speed.
    EXPECT_FLOAT_EQ(settings->layerTurnMinSpeed, 0.1f);
}

TEST_F(EditorTuning, TheTurretHoldsStillWhileTheEditorIsShown) {
    HeadlessGame game(Player());
    Open(game);
    auto* turret = Turret();
    EXPECT_TRUE(turret->isStop) << "presses on the pages fire nothing and leave the rings";
    const float speed = turret->turnSpeed;
    // The tap is queued for the next frame, and the three steps run past it, so the turn speed is
    // compared after the press has been handled.
    game.input().Tap(engine::Time::frameCount() + 1, 0.5f, 0.84f);  // on the card's title
    game.Step(3);
    EXPECT_FLOAT_EQ(turret->turnSpeed, speed);
    Editor()->CloseButtonTapped();
    game.Step(1);
    EXPECT_FALSE(turret->isStop);

    // A level loaded from the editor starts with a turret that moves.
    Hud()->EditorButtonTapped();
    game.Step(1);
    ASSERT_TRUE(Press(ChildControl<engine::Button>(*page, "LoadLevelButton")));
    game.Step(2);
    // Asks Turret() again instead of using the `turret` local, which was fetched before the load.
    EXPECT_FALSE(Turret()->isStop);
}

TEST_F(EditorTuning, PricesFollowThePurchasesMadeAndTheCooldownButtonFollowsItsLimit) {
    HeadlessGame game(Player());
    Open(game);
    auto* hud = Hud();
    hud->UgradeOne();
    hud->UgradeOne();
    ASSERT_EQ(hud->upgradeOneCount, 400);  // 100, then 200, then 400

    // The price is worked out again from the first price and the purchases made: 50 doubled twice
    // is 200. It isn't scaled from the 400 shown before.
    page->firstPriceFields[0]->slider->SetValue(50);
    EXPECT_EQ(hud->upgradeOneCount, 200) << "two purchases made, priced from 50";
    EXPECT_EQ(Caption(hud->textUpgradeOne), "$200");
    page->priceFactorFields[0]->slider->SetValue(3);
    // The first price is still the tuned 50, so a factor of 3 over two purchases gives 50 x 3 x 3
    // = 450.
    EXPECT_EQ(hud->upgradeOneCount, 450);
    EXPECT_EQ(Preferences::GetInt("UpgradoOne"), 450);
    hud->UgradeOne();
    // 450 x 3 = 1350, a price the button must show again once the cooldown leaves its limit.
    EXPECT_EQ(hud->upgradeOneCount, 1350) << "the next purchase grows by the tuned factor";

    page->cooldownField->slider->SetValue(0.3f);
    // A cooldown at its limit of 0.3 leaves nothing to buy, so the button locks and its caption
    // gives way. Raising the cooldown to 1.0 unlocks it with the price unchanged.
    EXPECT_FALSE(hud->upgradeOneButton->IsInteractable());
    EXPECT_EQ(Caption(hud->textUpgradeOne), "MAX LEVEL");
    page->cooldownField->slider->SetValue(1.0f);
    EXPECT_TRUE(hud->upgradeOneButton->IsInteractable());
    EXPECT_EQ(Caption(hud->textUpgradeOne), "$1350");

    // The tuned cooldown holds in the next level, as a bought one does.
    LevelManager::Instance()->LoadLevel(1);
    game.Step(2);
    EXPECT_FLOAT_EQ(Turret()->shootCooldown, 1.0f);
}

TEST_F(EditorTuning, TheLevelListScrollsInsideItsFrameAndTheMarkedTabIsTheOneShown) {
    HeadlessGame game(Player());
    Open(game);
    engine::SceneObject* listObject = Child(*page, "LevelList");
    ASSERT_NE(listObject, nullptr);
    auto* list = listObject->GetComponent<LevelList>();
    ASSERT_TRUE(Press(ChildControl<engine::Button>(*page, "LevelsDropdown")));
    ASSERT_TRUE(listObject->activeSelf());
    // The list has fewer row objects than options and reuses them while scrolling, so a row's
    // index is an offset from FirstShown, not a level.
    const int options = static_cast<int>(page->levelsDropdown->options.size());
    ASSERT_GT(options, static_cast<int>(list->rows.size())) << "more levels than rows: it must scroll";

    const engine::Rect frame = listObject->GetComponent<engine::RectTransform>()->ScreenRect();
    const float rowPixels = list->rows[0]->GetComponent<engine::RectTransform>()->ScreenRect().height;
    // Feeds the list press, drag and release by hand, with the distance given in row heights.
    // pressPosition stays at the frame's centre while position moves by the delta, so the release
    // differs from a tap, where the two are equal.
    auto drag = [&](float rows) {
        engine::PointerEventData data;
        data.position = data.pressPosition = frame.center();
        list->OnPointerDown(data);
        data.delta = {0.0f, rows * rowPixels};
        data.position += data.delta;
        list->OnDrag(data);
        list->OnPointerClick(data);  // the release after a drag chooses nothing
    };
    // The distances go forward by a broken number of rows, far forward, a little back and far
    // back. The last must end at the top, because the tap further down counts from there.
    for (float rows : {3.5f, 40.0f, -2.0f, -40.0f}) {
        SCOPED_TRACE(rows);
        const int before = list->FirstShown();
        drag(rows);
        // The cast drops the half row, so 3.5 rows from the top should give 3. The clamp keeps the
        // first row between 0 and the last position that still fills the rows.
        EXPECT_EQ(list->FirstShown(), std::clamp(before + static_cast<int>(rows), 0,
                                                 options - static_cast<int>(list->rows.size())));
        for (const auto& row : list->rows) {
            // Hidden rows may lie anywhere; the frame check is for rows that can be seen,
            // including after the half-row drag.
            if (!row->GetSceneObject().activeInHierarchy()) continue;
            const engine::Rect r = row->GetComponent<engine::RectTransform>()->ScreenRect();
            EXPECT_TRUE(frame.Contains(r.min()) && frame.Contains(r.max())) << "no row outside the frame";
        }
    }
    // Four drags have each ended in OnPointerClick, and the choice must still be the first option.
    EXPECT_EQ(page->levelsDropdown->value(), 0);

    drag(2.0f);  // rows from the third option on
    engine::PointerEventData tap;
    tap.position = tap.pressPosition =
        list->rows[1]->GetComponent<engine::RectTransform>()->ScreenRect().center();
    list->OnPointerDown(tap);
    list->OnPointerClick(tap);
    // After the two-row drag the list starts at option 2, so its second row, rows[1], is option 2
    // + 1 = 3. Choosing it also closes the list.
    EXPECT_EQ(page->levelsDropdown->value(), 3);
    EXPECT_FALSE(listObject->activeSelf());

    auto* home = Editor()->homePage.Get();
    // Each round checks the unmarked tabs too, so a tab that kept its mark from the page before
    // fails.
    for (int shown : {1, 3, 0}) {
        home->OnPageChange(shown);
        for (int i = 0; i < static_cast<int>(home->tabs.size()); ++i)
            EXPECT_EQ(home->tabs[i]->color, i == shown ? home->selectedTabColor : home->tabColor)
                << shown << i;
    }
}

TEST_F(EditorTuning, ALevelLoadedFromTheEditorShowsInTheTopBar) {
    HeadlessGame::Setup setup = Player();
    setup.intPreferences["MoneyCount"] = 777;
    HeadlessGame game(setup);
    Open(game);
    auto* hud = Hud();
    // Leaves progress in the bar on purpose: if the load didn't reset it, the last check would
    // find 0.5.
    hud->levelProgressBar->slider->SetValue(0.5f);  // some of the first level broken
    page->levelsDropdown->SetValue(4);
    ASSERT_TRUE(Press(ChildControl<engine::Button>(*page, "LoadLevelButton")));
    game.Step(2);

    EXPECT_EQ(LevelManager::Instance()->CurrentLevelIdx(), 4);
    EXPECT_FALSE(Editor()->IsDisplayed()) << "the new level is shown, not the editor";
    // Level indexes count from 0 and captions from 1, so index 4 reads as level 5 with 6 as the
    // next.
    EXPECT_EQ(Caption(hud->levelIndexText), "LEVEL 5");
    EXPECT_EQ(Caption(hud->levelProgressBar->currentLevelIndexText), "5");
    EXPECT_EQ(Caption(hud->levelProgressBar->nextLevelIndexText), "6");
    EXPECT_EQ(Caption(hud->textMoney), "777");
    // A level just loaded stands at 0.06 on the bar, not at 0.
    EXPECT_FLOAT_EQ(hud->levelProgressBar->slider->value(), 0.06f);
}

}  // namespace
}  // namespace ringshot::testing

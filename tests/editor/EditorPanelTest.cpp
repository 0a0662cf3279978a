/*
 * Drives the editor through the fixture: a held press shows the panel, the login page takes
 * digits, and a matching PIN swaps it for the home page and its views. The world is stepped by
 * hand, so a number of steps is a span of time at 60 frames a second. Time scale links the tests:
 * it is 0 while a page is open and goes back to the game manager's default on close. The login
 * resumes the game as it closes, so the home page has to pause after that. The last tests follow
 * the level picker into the stored preferences.
 */
#include "EditorFixture.h"

#include "platform/time/Time.h"

namespace engine::testing {
namespace {

TEST_F(EditorFixture, OnlyAHoldPastTheSetTimeOpensTheEditorOncePerPress) {
    Hold(54);  // 0.9 s
    EXPECT_FALSE(panel->IsDisplayed());

    PointerEventData data;
    // The pointer goes down once and comes up only at the end, so both runs of steps belong to one
    // press and the second cannot count as a new hold.
    button->OnPointerDown(data);
    world.Step(66);  // 1.1 s
    EXPECT_TRUE(panel->IsDisplayed());
    panel->Hide();
    world.Step(120);  // the finger stays down
    EXPECT_FALSE(panel->IsDisplayed()) << "one raise per press";
    button->OnPointerUp(data);
}

TEST_F(EditorFixture, HoldingNeverFiresWhileTheGameIsPaused) {
    Time::SetTimeScale(0.0f);
    // 200 frames would be over 3 s of running time, well past the 1.1 s that opens the editor in
    // the test above. With the scale at 0 the hold must gain nothing from them.
    Hold(200);
    EXPECT_FALSE(panel->IsDisplayed());
}

TEST_F(EditorFixture, LoginMasksDigitsAndRemovesTheLastOne) {
    Open();
    EXPECT_EQ(Time::timeScale(), 0.0f) << "the login page pauses the game";
    login->OnRemoveButton();
    EXPECT_EQ(login->virtualPassword->text(), "") << "remove with nothing typed does nothing";
    Type("123");
    login->OnRemoveButton();
    EXPECT_EQ(login->currentPassword, "12");
    EXPECT_EQ(login->virtualPassword->text(), "**");
    EXPECT_EQ(haptics.Patterns().front(), static_cast<int>(HapticType::MediumImpact));
}

TEST_F(EditorFixture, WrongPinClearsTheEntryKeepsTheLoginAndPlaysFailure) {
    Open();
    // Set directly: key haptics would use up the rate limit, and game time stands still here.
    login->currentPassword = "1357";
    login->virtualPassword->SetText("****");
    login->OnOkayButton();
    EXPECT_EQ(login->currentPassword, "");
    EXPECT_EQ(login->virtualPassword->text(), "");
    EXPECT_TRUE(login->GetSceneObject().activeSelf());
    EXPECT_FALSE(home->GetSceneObject().activeSelf());
    // The whole list is compared, so one extra pattern would fail the test.
    EXPECT_EQ(haptics.Patterns(), std::vector<int>{static_cast<int>(HapticType::Failure)});
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(EditorFixture, RightPinOpensTheHomePausedAndCloseResumes) {
    Open();
    Type("2468");
    login->OnOkayButton();
    EXPECT_FALSE(login->GetSceneObject().activeSelf());
    EXPECT_TRUE(home->GetSceneObject().activeSelf());
    EXPECT_EQ(login->currentPassword, "");
    EXPECT_EQ(Time::timeScale(), 0.0f) << "the home page pauses again after the login resumes";
    EXPECT_EQ(home->activeView.Get(), &tuningPage->GetSceneObject());
    EXPECT_FALSE(home->views[1].view->activeSelf());

    home->OnPageChange(1);
    EXPECT_FALSE(tuningPage->GetSceneObject().activeSelf());
    EXPECT_TRUE(home->views[1].view->activeSelf());
    home->OnPageChange(7);  // ignored
    EXPECT_TRUE(home->views[1].view->activeSelf());

    panel->CloseButtonTapped();
    EXPECT_FALSE(panel->IsDisplayed());
    EXPECT_EQ(Time::timeScale(), ZarvoGame::Managers::GameManager::Instance()->defaultTimeScale_);
    // The manager's default is itself 0 before its first frame, so the comparison above could pass
    // with the game still stopped; the plain number rules that out.
    EXPECT_EQ(Time::timeScale(), 1.0f);

    Open();
    EXPECT_TRUE(home->GetSceneObject().activeSelf()) << "no second login in the same scene";
    EXPECT_EQ(home->activeView.Get(), &tuningPage->GetSceneObject()) << "the first page each time";
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(EditorFixture, TogglingBackToTheLoginKeepsTheGamePaused) {
    Open();
    panel->TogglePage();
    EXPECT_TRUE(home->GetSceneObject().activeSelf());
    panel->TogglePage();
    EXPECT_TRUE(login->GetSceneObject().activeSelf());
    EXPECT_FALSE(home->GetSceneObject().activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(EditorFixture, NoDigestRefusesEveryEntry) {
    Open();
    login->password.clear();
    login->OnOkayButton();
    login->currentPassword = "2468";
    login->OnOkayButton();
    EXPECT_TRUE(login->GetSceneObject().activeSelf());
    EXPECT_FALSE(home->GetSceneObject().activeSelf());
}

TEST_F(EditorFixture, LevelPickerListsTheLevelsThenTheTemplateNames) {
    // The panel's first frame comes before the tuning page's (which is inactive until login).
    Open();
    std::vector<std::string> texts;
    for (const auto& option : tuningPage->levelsDropdown->options) texts.push_back(option.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Level #1", "Level #2", "Level #3", "Level #4", "Level #5"}));

    Type("2468");
    login->OnOkayButton();
    // The tuning page became active with the login just now and needs a frame of its own to
    // replace the panel's five numbered entries with the three template names.
    world.Step();
    texts.clear();
    for (const auto& option : tuningPage->levelsDropdown->options) texts.push_back(option.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Level 1", "Level 2", "Level 3"}));
}

TEST_F(EditorFixture, PickingALevelLoadsThatIndexAndCountsOnFromItsNumber) {
    Open();
    Preferences::SetInt("DisplayingLevel", 9);
    // Option 2 is the third level, so the stored index becomes 2 and the number shown 2 + 1 = 3.
    // The 9 stored above has to be overwritten, not counted on from.
    tuningPage->levelsDropdown->SetValueWithoutNotify(2);
    panel->LoadLevelButtonTapped();
    world.Step();
    EXPECT_EQ(LoadedName(), "Level 3");
    EXPECT_EQ(Preferences::GetInt("CurrentLevelIndex", -1), 2);
    EXPECT_EQ(Preferences::GetInt("DisplayingLevel", -1), 3);
    EXPECT_EQ(LevelManager::Instance()->DisplayingLevelIdx(), 3) << "what the top bar shows";

    LevelManager::Instance()->SuccessCurrentLevel();
    LevelManager::Instance()->LoadNextLevel();
    world.Step();
    // Index and number move together, 2 to 3 and 3 to 4. The stored index is not wrapped, although
    // the picker's three names end at index 2.
    EXPECT_EQ(Preferences::GetInt("CurrentLevelIndex", -1), 3);
    EXPECT_EQ(LevelManager::Instance()->DisplayingLevelIdx(), 4) << "the next level's number follows on";
}

}  // namespace
}  // namespace engine::testing

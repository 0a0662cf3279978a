/*
 * Exercises a fixed window of eight rows sliding over the options of a dropdown. Toggle opens or
 * closes the list, ScrollBy moves the window, and PickRow turns a row back into an option index by
 * adding the first one shown. The dropdown holds the choice, so the tests read results from it as
 * well as from the rows.
 */
#include "editor/LevelList.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::testing {
namespace {

using Game::Scripts::UI::Editors::LevelList;

/// A list of eight rows over a picker of `options` options named "L1", "L2", ...
class LevelListTest : public ::testing::Test {
protected:
    // Makes a new picker and list in the same world and points the fixture at them, so one test
    // may call it several times. The list object is left inactive; the tests open it with Toggle.
    void Build(int options) {
        picker = world.Create("Picker")->AddComponent<Dropdown>();
        std::vector<std::string> names;
        for (int i = 1; i <= options; ++i) names.push_back(std::string(1, 'L').append(std::to_string(i)));
        picker->AddOptions(names);
        SceneObject* object = world.Create("LevelList");
        object->SetActive(false);
        list = object->AddComponent<LevelList>();
        list->dropdown = picker;
        for (int i = 0; i < 8; ++i) {
            SceneObject* row = world.Create("Row" + std::to_string(i), object);
            list->rows.emplace_back(row->AddComponent<Image>());
            list->labels.emplace_back(world.Create("Label", row)->AddComponent<Text>());
        }
        world.Step();
    }
    /// The texts of the rows shown, top first.
    std::vector<std::string> Shown() const {
        // Reads each row's own active flag, so a row without an option is left out. Rows and
        // labels are paired by index.
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < list->rows.size(); ++i)
            if (list->rows[i]->GetSceneObject().activeSelf()) texts.push_back(list->labels[i]->text());
        return texts;
    }
    TestWorld world;
    Dropdown* picker = nullptr;
    LevelList* list = nullptr;
};

TEST_F(LevelListTest, ScrollingStopsAtBothEndsAndShowsOnlyTheOptionsInTheFrame) {
    struct Case {
        int options;
        std::vector<int> scrolls;
        int first;
        std::vector<std::string> shown;
    };
    const std::vector<std::string> firstEight{"L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8"};
    // The first option shown stays between 0 and options - 8, or at 0 if there are fewer than
    // eight. With 15 options, 3 + 10 = 13 is cut to 7 and 5 - 20 = -15 is raised to 0.
    const Case cases[] = {
        {15, {3}, 3, {"L4", "L5", "L6", "L7", "L8", "L9", "L10", "L11"}},
        {15, {3, 10}, 7, {"L8", "L9", "L10", "L11", "L12", "L13", "L14", "L15"}},
        {15, {5, -20}, 0, firstEight},
        {8, {1}, 0, firstEight},
        {5, {4}, 0, {"L1", "L2", "L3", "L4", "L5"}},
        {0, {1}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        Build(c.options);
        list->Toggle();
        for (int by : c.scrolls) list->ScrollBy(by);
        EXPECT_EQ(list->FirstShown(), c.first);
        EXPECT_EQ(Shown(), c.shown);
    }
}

TEST_F(LevelListTest, OpensWithTheChosenOptionInViewAndAPickChoosesItAndCloses) {
    Build(15);
    picker->SetValueWithoutNotify(13);
    list->Toggle();
    EXPECT_TRUE(list->GetSceneObject().activeSelf());
    EXPECT_EQ(list->FirstShown(), 7) << "as far down as the list goes";
    // Option 13 with the window starting at 7 falls in row 13 - 7 = 6.
    EXPECT_EQ(list->rows[6]->color, list->chosenRowColor);

    list->PickRow(2);
    // Row 2 of a window starting at 7 is option 9.
    EXPECT_EQ(picker->value(), 9);
    EXPECT_FALSE(list->GetSceneObject().activeSelf());

    list->Toggle();
    list->PickRow(8);  // no such row: nothing chosen, the list stays
    EXPECT_EQ(picker->value(), 9);
    EXPECT_TRUE(list->GetSceneObject().activeSelf());
    list->Toggle();
    EXPECT_FALSE(list->GetSceneObject().activeSelf());
}

}  // namespace
}  // namespace engine::testing

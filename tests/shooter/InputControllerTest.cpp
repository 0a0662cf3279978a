/*
 * Queues raw touch and mouse events for chosen frames, steps the world through them and checks
 * what the input controller publishes in each frame. Make sets the screen size and passes the
 * controller's first frame; a test then takes NextFrame as the start of its touch, queues events
 * relative to it and steps past their end. Callbacks on the class-level events fill the fixture's
 * records, which the checks read back by frame number.
 */
#include "platform/input/RawInputEvent.h"
#include "shooter/InputController.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine::testing {
namespace {

using ZarvoGame::InputController;

struct Published {
    int frame;
    float horizontal;
    float vertical;
};

/// Listens to the three class-level events for the length of a test.
class InputControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The frame is noted inside the callback, so a test can ask what was published in which
        // frame and in what order.
        inputToken = InputController::OnInputChanged.Add([this](float h, float v) {
            inputs.push_back({Time::frameCount(), h, v});
        });
        startedToken = InputController::GameStarted.Add([this] { ++started; });
        finishedToken =
            InputController::OnTouchFinished.Add([this] { finishedFrames.push_back(Time::frameCount()); });
    }
    // The events belong to the class and outlive the fixture; a handler left behind would write
    // through a pointer to a fixture that is gone.
    void TearDown() override {
        InputController::OnInputChanged.Remove(inputToken);
        InputController::GameStarted.Remove(startedToken);
        InputController::OnTouchFinished.Remove(finishedToken);
    }

    /// A controller on a screen of `width` × `height` pixels, past its first frame.
    InputController* Make(int width = 1080, int height = 1920) {
        // The resize is queued for the coming frame and the component added before the step, so
        // the controller's first frame already has the width it derives its distances from.
        world.input().ResizeScreen(world.NextFrame(), width, height);
        controller = world.Create("Input")->AddComponent<InputController>();
        world.Step();
        return controller;
    }
    std::vector<Published> InputsOf(int frame) const {
        std::vector<Published> found;
        for (const Published& p : inputs)
            if (p.frame == frame) found.push_back(p);
        return found;
    }

    TestWorld world;
    InputController* controller = nullptr;
    std::vector<Published> inputs;
    int started = 0;
    std::vector<int> finishedFrames;

private:
    Event<float, float>::Token inputToken = 0;
    Event<>::Token startedToken = 0, finishedToken = 0;
};

// The distance is 500 pixels on a 1080-wide screen and in proportion elsewhere: 540 gives 250 and
// 1081 about 500.46. Half the width is a whole number, so 1081 gives 540.
TEST(InputControllerStart, ScalesTheJoystickDistanceToTheScreenWidth) {
    struct Case {
        int width;
        float maxMove;
        int half;
    };
    for (const Case c :
         {Case{540, 250.0f, 270}, Case{1080, 500.0f, 540}, Case{1081, 500.0f * 1081 / 1080, 540}}) {
        TestWorld fresh;
        fresh.input().ResizeScreen(fresh.NextFrame(), c.width, 1920);
        auto* input = fresh.Create("Input")->AddComponent<InputController>();
        fresh.Step();
        EXPECT_NEAR(input->joystickMaxMove, c.maxMove, 1e-3f) << c.width;
        EXPECT_EQ(input->halfOfScreenWidth, c.half) << c.width;
    }
}

TEST_F(InputControllerTest, ADragPublishesItsLengthOverTheJoystickDistanceThenZeroAtTheEnd) {
    Make(540, 960);
    const int down = world.NextFrame();
    // 125 pixels to the right over 5 frames on a 540-pixel screen: 125 / 250 = 0.5.
    world.input().Drag(down, {0.5f, 0.5f}, {0.5f + 125.0f / 540.0f, 0.5f}, 5);
    // Runs frames down to down + 7, one past the lift at down + 6, so that a late publish would be
    // seen.
    world.Step(8);

    EXPECT_EQ(started, 1);
    const std::vector<Published> first = InputsOf(down);
    ASSERT_EQ(first.size(), 2u) << "the touch's first frame publishes twice";
    for (const Published& p : first) {
        EXPECT_FLOAT_EQ(p.horizontal, 0.0f);
        EXPECT_FLOAT_EQ(p.vertical, 0.0f);
    }
    for (int step = 1; step <= 5; ++step) {
        const std::vector<Published> moved = InputsOf(down + step);
        ASSERT_EQ(moved.size(), 1u) << step;
        EXPECT_NEAR(moved[0].horizontal, 0.1f * static_cast<float>(step), 1e-4f);
        EXPECT_NEAR(moved[0].vertical, 0.0f, 1e-4f);
    }
    const std::vector<Published> last = InputsOf(down + 6);
    // The lift frame publishes the last position and then zero, so a listener that keeps the
    // latest value ends at rest.
    ASSERT_EQ(last.size(), 2u);
    EXPECT_NEAR(last[0].horizontal, 0.5f, 1e-4f) << "where the finger was lifted";
    EXPECT_FLOAT_EQ(last[1].horizontal, 0.0f);
    EXPECT_FLOAT_EQ(last[1].vertical, 0.0f);
    EXPECT_EQ(finishedFrames, std::vector<int>{down + 6});
    EXPECT_FALSE(controller->isTouchStarted);
    // Two in the first frame, five for the moves and two in the lift frame.
    EXPECT_EQ(inputs.size(), 9u) << "nothing once the finger is up";
}

TEST_F(InputControllerTest, ValuesAreNotLimitedAndFollowBothAxes) {
    Make();  // 1080 × 1920: 500 pixels give 1
    const int down = world.NextFrame();
    // -750 / 500 is -1.5 and 250 / 500 is 0.5: vertical travel is divided by the same width-based
    // distance, not by one taken from the height.
    world.input().Drag(down, {0.9f, 0.2f}, {0.9f - 750.0f / 1080.0f, 0.2f + 250.0f / 1920.0f}, 1);
    world.Step(3);
    const std::vector<Published> moved = InputsOf(down + 1);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_NEAR(moved[0].horizontal, -1.5f, 1e-3f);
    EXPECT_NEAR(moved[0].vertical, 0.5f, 1e-3f);
    EXPECT_FALSE(controller->isLeftStarted) << "began at x = 0.9";
}

TEST_F(InputControllerTest, GameStartsOnceAndEachTouchMeasuresFromWhereItBegan) {
    Make();
    const int firstDown = world.NextFrame();
    world.input().Hold(firstDown, 0.25f, 0.5f, 3);
    const int secondDown = firstDown + 6;
    world.input().Drag(secondDown, {0.75f, 0.5f}, {0.75f + 100.0f / 1080.0f, 0.5f}, 1);
    // Runs up to firstDown + 2, while the first finger is still down.
    world.Step(3);
    EXPECT_TRUE(controller->isLeftStarted);
    EXPECT_TRUE(controller->isTouchStarted);
    world.Step(7);

    EXPECT_EQ(started, 1) << "once per component";
    EXPECT_TRUE(controller->isGameStarted);
    EXPECT_FALSE(controller->isLeftStarted);
    EXPECT_EQ(finishedFrames, (std::vector<int>{firstDown + 3, secondDown + 2}));
    // 100 / 500 is 0.2. Measured from the first touch at x = 0.25 it would be 640 / 500, or 1.28.
    const std::vector<Published> moved = InputsOf(secondDown + 1);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_NEAR(moved[0].horizontal, 0.2f, 1e-3f) << "from the second touch's start, not the first";
}

TEST_F(InputControllerTest, ACancelledTouchNeverFinishes) {
    Make();
    const int down = world.NextFrame();
    world.input().Queue(down, RawInputEvent::PointerDown(0, {300, 400}));
    world.input().Queue(down + 2, RawInputEvent::PointerCancel(0));
    world.Step(5);
    EXPECT_EQ(started, 1);
    // A cancel is not a lift, so no finish is raised for it.
    EXPECT_TRUE(finishedFrames.empty());
    EXPECT_TRUE(controller->isTouchStarted) << "left hanging, as the system dropped the touch";
}

TEST_F(InputControllerTest, OnlyTheFirstFingerSteers) {
    Make();
    const int down = world.NextFrame();
    world.input().Hold(down, 0.5f, 0.5f, 4, 0);
    world.input().Drag(down + 1, {0.1f, 0.1f}, {0.9f, 0.9f}, 2, 1);
    world.Step(6);
    for (const Published& p : inputs) {
        EXPECT_FLOAT_EQ(p.horizontal, 0.0f) << "frame " << p.frame;
        EXPECT_FLOAT_EQ(p.vertical, 0.0f) << "frame " << p.frame;
    }
    // Both fingers lift in this frame, yet just one finish is raised.
    EXPECT_EQ(finishedFrames, std::vector<int>{down + 4});
}

TEST_F(InputControllerTest, WithoutATouchScreenTheLeftMouseButtonIsTheFinger) {
    // Set before Make, so the controller runs without touch support from its first frame on.
    world.input().SetTouchSupported(false);
    Make(540, 960);
    const int down = world.NextFrame();
    world.input().MouseHold(down, 0.5f, 0.5f, 3);
    world.input().MouseMove(down + 1, 0.5f, 0.5f + 250.0f / 960.0f);
    world.input().MouseClick(down + 6, 0.1f, 0.1f, 1);  // the right button is no finger
    world.Step(8);

    EXPECT_EQ(started, 1);
    EXPECT_EQ(InputsOf(down).size(), 2u);
    const std::vector<Published> moved = InputsOf(down + 1);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_NEAR(moved[0].vertical, 1.0f, 1e-3f);
    const std::vector<Published> released = InputsOf(down + 3);
    ASSERT_EQ(released.size(), 2u);
    EXPECT_NEAR(released[0].vertical, 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(released[1].vertical, 0.0f);
    EXPECT_EQ(finishedFrames, std::vector<int>{down + 3});
    // Two at down, one in each of the two held frames after it and two at the release; the later
    // right click adds none.
    EXPECT_EQ(inputs.size(), 6u);
}

}  // namespace
}  // namespace engine::testing

/*
 * Exercises reading touches that come from the mouse when there is no touch screen, and from real
 * fingers when there is one. Events are queued in the scripted source under a frame number,
 * frames.Step() plays one frame, and the static readers of UniversalInput are then checked for
 * that frame. Events therefore have to be queued before the step that reaches their frame. The
 * mouse-made touch depends on a shared SimulateTouchWithMouse instance, which the fixture resets
 * around each test.
 */
#include "utilities/UniversalInput.h"

#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/time/Time.h"
#include "tests/platform/input/HeadlessInputFrames.h"
#include "utilities/SimulateTouchWithMouse.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace ZarvoGame::Utilities {
namespace {

using engine::RawInputEvent;
using engine::TouchPhase;
using ringshot::testing::HeadlessInputFrames;

class UniversalInputTest : public ::testing::Test {
protected:
    // Resetting before and after the test keeps a half-finished stroke from leaking in from an
    // earlier test or out to a later one.
    UniversalInputTest() { SimulateTouchWithMouse::ResetInstance(); }
    ~UniversalInputTest() override { SimulateTouchWithMouse::ResetInstance(); }

    // Press at frame 1, move right 10 px in frames 2 and 3, hold still in 4, release in 5.
    void ScriptMouseStroke() {
        // The move is queued ahead of the press in the same frame, so the stroke starts at (100,
        // 100).
        source.Queue(1, RawInputEvent::MouseMove({100.0f, 100.0f}));
        source.Queue(1, RawInputEvent::MouseButtonDown(0));
        source.Queue(2, RawInputEvent::MouseMove({110.0f, 100.0f}));
        source.Queue(3, RawInputEvent::MouseMove({120.0f, 100.0f}));
        source.Queue(5, RawInputEvent::MouseButtonUp(0));
    }

    // Must be declared before `frames`, which is built from it; members are constructed in
    // declaration order.
    engine::ScriptedInputSource source{1080, 1920, /*touchSupported=*/false};
    HeadlessInputFrames frames{source};
};

TEST_F(UniversalInputTest, MouseStrokeBecomesOneFingerWithPhases) {
    ScriptMouseStroke();
    // One entry per frame; nullopt marks a frame without a touch.
    std::vector<std::optional<TouchPhase>> phases;
    std::vector<int> counts;
    std::vector<float> deltaX;
    for (int frame = 1; frame <= 6; ++frame) {
        frames.Step();
        counts.push_back(UniversalInput::touchCount());
        const std::vector<engine::Touch> touches = UniversalInput::Touches();
        phases.push_back(touches.empty() ? std::nullopt : std::optional<TouchPhase>(touches[0].phase));
        deltaX.push_back(touches.empty() ? 0.0f : touches[0].deltaPosition.x);
    }
    const std::vector<std::optional<TouchPhase>> expected{TouchPhase::Began, TouchPhase::Moved,
                                                          TouchPhase::Moved, TouchPhase::Stationary,
                                                          TouchPhase::Ended, std::nullopt};
    EXPECT_EQ(phases, expected);
    // The release frame still counts one touch, so that Ended can be seen; the touch is gone in
    // frame 6.
    EXPECT_EQ(counts, (std::vector<int>{1, 1, 1, 1, 1, 0}));
    // The first delta is the whole jump from x = 0 to 100. Then come 110 - 100 and 120 - 110, and
    // zero for the hold and the release.
    EXPECT_EQ(deltaX, (std::vector<float>{100.0f, 10.0f, 10.0f, 0.0f, 0.0f, 0.0f}));
}

TEST_F(UniversalInputTest, MouseMadeTouchLooksLikeAnIndirectFinger) {
    ScriptMouseStroke();
    frames.Step();
    frames.Step();
    const engine::Touch touch = UniversalInput::GetTouch(5);  // the index is ignored
    EXPECT_EQ(touch.fingerId, 0);
    EXPECT_EQ(touch.tapCount, 1);
    EXPECT_EQ(touch.type, engine::TouchType::Indirect);
    EXPECT_EQ(touch.position, glm::vec2(110.0f, 100.0f));
    // The raw position follows the mouse to x = 110 and does not stay at the press point, x = 100.
    EXPECT_EQ(touch.rawPosition, touch.position);
    EXPECT_FLOAT_EQ(touch.deltaTime, engine::Time::deltaTime());
}

TEST_F(UniversalInputTest, WithoutAPressThereIsNoTouch) {
    frames.Step();
    EXPECT_EQ(UniversalInput::touchCount(), 0);
    EXPECT_TRUE(UniversalInput::Touches().empty());
    // Asking for a touch when there is none raises instead of returning a blank one, so callers
    // have to check touchCount() first.
    EXPECT_THROW(UniversalInput::GetTouch(0), std::bad_optional_access);
}

TEST_F(UniversalInputTest, ReadsWithinOneFrameOrWhilePausedSeeTheSameTouch) {
    ScriptMouseStroke();
    frames.Step();
    EXPECT_EQ(UniversalInput::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(UniversalInput::touchCount(), 1);
    // Reading does not use up the phase; a second read in the same frame still gives Began.
    EXPECT_EQ(UniversalInput::GetTouch(0).phase, TouchPhase::Began);

    engine::Time::SetTimeScale(0.0f);  // game time stands still
    frames.Step();
    frames.Step();
    // The mouse itself is still read during the pause. Only the touch made from it stands still,
    // although frames 2 and 3 each moved the mouse by 10 px.
    EXPECT_TRUE(engine::Input::GetMouseButton(0));
    EXPECT_EQ(UniversalInput::GetTouch(0).phase, TouchPhase::Began);

    engine::Time::SetTimeScale(1.0f);
    // Frame 4 has no mouse event of its own. Moved comes from the two moves made during the pause,
    // 10 + 10 px.
    frames.Step();
    EXPECT_EQ(UniversalInput::GetTouch(0).phase, TouchPhase::Moved);  // 20 px since the last update
}

TEST_F(UniversalInputTest, WithATouchScreenTheMouseIsIgnored) {
    source.SetTouchSupported(true);
    // The opposite translation is switched off, so the mouse button checked below can only come
    // from the scripted mouse.
    frames.System().SetSimulateMouseWithTouches(false);
    ScriptMouseStroke();
    source.Hold(2, 0.5f, 0.5f, 1, /*fingerId=*/4);

    frames.Step();
    EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
    EXPECT_EQ(UniversalInput::touchCount(), 0);
    EXPECT_TRUE(UniversalInput::Touches().empty());

    frames.Step();
    // The mouse button is still held in this frame, so a count of one shows that it adds no second
    // touch. ASSERT stops the test here, because the lines below need a touch to read.
    ASSERT_EQ(UniversalInput::touchCount(), 1);
    EXPECT_EQ(UniversalInput::GetTouch(0).fingerId, 4);
    EXPECT_EQ(UniversalInput::Touches()[0].type, engine::TouchType::Direct);
}

TEST_F(UniversalInputTest, ButtonsPassThrough) {
    source.MouseClick(1, 0.5f, 0.5f, 1);
    source.KeyPress(1, engine::KeyCode::Space);
    frames.Step();
    EXPECT_TRUE(UniversalInput::GetMouseButtonDown(1));
    EXPECT_TRUE(UniversalInput::GetMouseButton(1));
    EXPECT_FALSE(UniversalInput::GetMouseButton(0));
    // The Space key queued above arrives under the button name "Jump".
    EXPECT_TRUE(UniversalInput::GetButtonDown("Jump"));
    EXPECT_TRUE(UniversalInput::GetButton("Jump"));
    // Both presses last one frame, so their releases show up in the second one.
    frames.Step();
    EXPECT_TRUE(UniversalInput::GetMouseButtonUp(1));
    EXPECT_TRUE(UniversalInput::GetButtonUp("Jump"));
}

}  // namespace
}  // namespace ZarvoGame::Utilities

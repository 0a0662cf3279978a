/*
 * Drives the input system frame by frame from a scripted source and checks what game code reads
 * through Input and Screen. A test queues events by frame number, and each Step() polls those that
 * are due and then advances time. Input and Time are shared static state, so building a new
 * HeadlessInputFrames starts both afresh. Much of the file is about events that arrive together: a
 * press and its release in one poll must still be seen in separate frames.
 */
#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "platform/input/ScriptedInputSource.h"
#include "support/LogCapture.h"
#include "tests/platform/input/HeadlessInputFrames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace engine {
namespace {

using ringshot::testing::HeadlessInputFrames;

// Phase of `fingerId` in this frame, or none when the finger has no touch.
std::optional<TouchPhase> PhaseOf(int fingerId) {
    // Searches by finger id because an index into the touches follows the order in which they
    // began, not the id.
    for (const Touch& touch : Input::touches())
        if (touch.fingerId == fingerId) return touch.phase;
    return std::nullopt;
}

// Steps `frames` frames and records the finger's phase in each.
std::vector<std::optional<TouchPhase>> PhasesOver(HeadlessInputFrames& frames, int count, int fingerId = 0) {
    // Entry 0 belongs to the first frame stepped here, since each frame runs before its phase is
    // read.
    std::vector<std::optional<TouchPhase>> phases;
    for (int i = 0; i < count; ++i) {
        frames.Step();
        phases.push_back(PhaseOf(fingerId));
    }
    return phases;
}

// The console switch is global, so the destructor turns it back on for tests that run later in the
// same process.
class InputSystemTest : public ::testing::Test {
protected:
    InputSystemTest() { Log::SetConsoleEnabled(false); }
    ~InputSystemTest() override { Log::SetConsoleEnabled(true); }

    // Must be declared before frames, which takes a reference to it while being constructed.
    // Scripted positions are fractions of this 1000 by 2000 screen: (0.25, 0.5) arrives as pixel
    // (250, 1000).
    ScriptedInputSource source{1000, 2000, true};
    HeadlessInputFrames frames{source};
};

TEST_F(InputSystemTest, TapInsideOneFrameShowsBeganThenEndedThenNothing) {
    // The press and the release are both due in frame 1; the release is held back so that frame 2
    // can show it.
    source.Tap(1, 0.25f, 0.5f);

    frames.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    const Touch began = Input::GetTouch(0);
    EXPECT_EQ(began.phase, TouchPhase::Began);
    EXPECT_EQ(began.position, glm::vec2(250.0f, 1000.0f));
    EXPECT_EQ(began.deltaPosition, glm::vec2(0.0f));
    EXPECT_EQ(began.tapCount, 1);
    // The first finger also drives the pointer, so code reading mouse button 0 sees the tap.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec3(250.0f, 1000.0f, 0.0f));

    frames.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    // In the frame of the release the button already reads as not held, and only the Up query is
    // true.
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    frames.Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

// A hold, mouse hold or key hold longer than the frames left lasts to the last frame instead of
// ending at a frame the integer wrapped round to.
TEST_F(InputSystemTest, HoldsPastTheLastFrameLastToIt) {
    // Start frame 1 plus this length does not fit in an int, so the end frame has to be clamped
    // rather than added up.
    constexpr int kForever = std::numeric_limits<int>::max();
    source.Hold(1, 0.5f, 0.5f, kForever);
    // Mouse button 1 is used because the held finger already drives button 0, which would hide a
    // mouse hold that ended early.
    source.MouseHold(1, 0.5f, 0.5f, kForever, 1);
    source.KeyHold(1, KeyCode::W, kForever);
    for (int i = 0; i < 4; ++i) frames.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
}

TEST_F(InputSystemTest, HeldStillFingerIsStationaryAndItsTimeSinceChangeGrows) {
    source.Hold(1, 0.5f, 0.5f, 3);

    const auto phases = PhasesOver(frames, 5);
    // A hold of 3 that starts in frame 1 is down in frames 1 to 3 and released in frame 4, so
    // frame 5 has no touch.
    const std::vector<std::optional<TouchPhase>> expected{
        TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Stationary, TouchPhase::Ended, std::nullopt};
    EXPECT_EQ(phases, expected);

    // Replay to look at the timing of the stationary frames.
    ScriptedInputSource replay;
    // Building this resets the shared time and input state, so frame numbers start over and the
    // hold is again due in frame 1.
    HeadlessInputFrames replayFrames{replay};
    replay.Hold(1, 0.5f, 0.5f, 3);
    replayFrames.Step();
    replayFrames.Step();
    const float first = Input::GetTouch(0).deltaTime;
    replayFrames.Step();
    const float second = Input::GetTouch(0).deltaTime;
    EXPECT_GT(first, 0.0f);
    // The touch's deltaTime runs from its last change, not from the previous frame, so the second
    // still frame reports twice the first.
    EXPECT_NEAR(second, 2.0f * first, 1e-5f);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0.0f));
}

TEST_F(InputSystemTest, DragReportsMovedWithTheMovementOfEachFrame) {
    // The finger goes down at x = 0 in frame 1, covers 0.3 of 1000 pixels in three moves of 100 in
    // frames 2 to 4, and lifts in frame 5.
    source.Drag(1, {0.0f, 0.5f}, {0.3f, 0.5f}, 3);

    frames.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    for (int step = 1; step <= 3; ++step) {
        frames.Step();
        const Touch touch = Input::GetTouch(0);
        EXPECT_EQ(touch.phase, TouchPhase::Moved) << "step " << step;
        EXPECT_NEAR(touch.deltaPosition.x, 100.0f, 1e-3f) << "step " << step;
        EXPECT_NEAR(touch.position.x, 100.0f * static_cast<float>(step), 1e-3f);
        EXPECT_NEAR(Input::mousePosition().x, touch.position.x, 1e-3f);
    }
    frames.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputSystemTest, FingersKeepTheirOwnPhasesAndOnlyTheFirstDrivesThePointer) {
    // Finger 0 is down in frames 1 to 4 and lifts in frame 5, while finger 1 comes and goes in
    // frames 2 and 3.
    source.Hold(1, 0.1f, 0.1f, 4, /*fingerId=*/0);
    source.Tap(2, 0.9f, 0.9f, /*fingerId=*/1);
    // Raw events carry pixels, unlike Hold and Tap, which take fractions of the screen.
    source.Queue(3, RawInputEvent::PointerMove(0, {200.0f, 200.0f}));

    frames.Step();
    EXPECT_EQ(Input::touchCount(), 1);

    frames.Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);  // in the order they began
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(PhaseOf(0), TouchPhase::Stationary);
    EXPECT_EQ(PhaseOf(1), TouchPhase::Began);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));  // the second finger is not the pointer
    // The pointer stays with finger 0 at (0.1 * 1000, 0.1 * 2000), although finger 1 has just gone
    // down elsewhere.
    EXPECT_EQ(Input::mousePosition(), glm::vec3(100.0f, 200.0f, 0.0f));

    frames.Step();
    EXPECT_EQ(PhaseOf(0), TouchPhase::Moved);
    EXPECT_EQ(PhaseOf(1), TouchPhase::Ended);
    // Finger 1 ends in this frame, and that must not release the button held by finger 0.
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec3(200.0f, 200.0f, 0.0f));

    frames.Step();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(PhaseOf(0), TouchPhase::Stationary);

    frames.Step();
    EXPECT_EQ(PhaseOf(0), TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputSystemTest, EachPressAndReleaseInsideOneFrameGetsAFrameOfItsOwn) {
    // One finger can show only one phase a frame, so these four events, all due in frame 1, spread
    // over frames 1 to 4 in their queued order.
    source.Queue(1, RawInputEvent::PointerDown(0, {10.0f, 10.0f}));
    source.Queue(1, RawInputEvent::PointerUp(0, {10.0f, 10.0f}));
    source.Queue(1, RawInputEvent::PointerDown(0, {30.0f, 10.0f}));
    source.Queue(1, RawInputEvent::PointerUp(0, {30.0f, 10.0f}));

    const auto phases = PhasesOver(frames, 5);
    const std::vector<std::optional<TouchPhase>> expected{TouchPhase::Began, TouchPhase::Ended,
                                                          TouchPhase::Began, TouchPhase::Ended, std::nullopt};
    EXPECT_EQ(phases, expected);
}

TEST_F(InputSystemTest, QuickSecondTapCountsAsADoubleTap) {
    source.Tap(1, 0.5f, 0.5f);
    // Three frames after the first tap is 0.05 s, near enough to count as a second tap. The one in
    // frame 200 comes more than three seconds later and starts again at 1.
    source.Tap(4, 0.5f, 0.5f);
    source.Tap(200, 0.5f, 0.5f);

    frames.Step();
    EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
    // Step() returns the number of the frame it ran, so the loop stops right after frame 4, with
    // that frame's input still readable.
    while (frames.Step() < 4) {
    }
    EXPECT_EQ(Input::GetTouch(0).tapCount, 2);
    while (frames.Step() < 200) {
    }
    EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
}

TEST_F(InputSystemTest, CanceledTouchShowsCanceledOnceAndReleasesThePointer) {
    // Finger id 3 shows that the pointer follows the first finger to go down, whatever its id.
    source.Queue(1, RawInputEvent::PointerDown(3, {5.0f, 5.0f}, TouchType::Stylus));
    source.Queue(2, RawInputEvent::PointerCancel(3));

    frames.Step();
    EXPECT_EQ(Input::GetTouch(0).type, TouchType::Stylus);
    frames.Step();
    EXPECT_EQ(PhaseOf(3), TouchPhase::Canceled);
    // A cancel lets go of the simulated button just as a normal lift does, so code waiting for the
    // release is not left hanging.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    frames.Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputSystemTest, MouseClickInsideOneFrameIsDownThenUpAndNamedButtonsFollow) {
    source.MouseClick(1, 0.5f, 0.25f);

    frames.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    // The named button reads the same press as mouse button 0, with the same Down, held and Up
    // frames.
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    EXPECT_TRUE(Input::GetButton("Fire1"));
    EXPECT_EQ(Input::mousePosition(), glm::vec3(500.0f, 500.0f, 0.0f));
    EXPECT_EQ(Input::touchCount(), 0);  // a mouse is not a finger

    frames.Step();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetButtonUp("Fire1"));
    EXPECT_FALSE(Input::GetButtonDown("Fire1"));

    frames.Step();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetButtonUp("Fire1"));
}

TEST_F(InputSystemTest, KeysNamedButtonsAndAxes) {
    source.KeyPress(1, KeyCode::Space);
    // D is held in frames 1 and 2, the left arrow in frames 2 and 3, so they overlap in frame 2
    // only.
    source.KeyHold(1, KeyCode::D, 2);
    source.KeyHold(2, KeyCode::LeftArrow, 2);
    source.KeyHold(1, KeyCode::UpArrow, 1);

    frames.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    // The axis is at its full value in the frame of the key press, with no ramp, which makes exact
    // values possible here.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
    EXPECT_TRUE(Input::anyKeyDown());

    frames.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);  // right and left together cancel out
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);

    frames.Step();
    // D was released in this frame, which leaves the left arrow alone.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1.0f);
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
}

TEST_F(InputSystemTest, TypedTextLastsOneFrameAndEditingKeysAddControlCharacters) {
    // Text queued for the same frame is joined in call order, and the Backspace press adds its
    // control character after it.
    source.TypeText(1, "ab");
    source.TypeText(1, "c");
    source.KeyPress(1, KeyCode::Backspace);
    source.KeyPress(2, KeyCode::Return);

    frames.Step();
    EXPECT_EQ(Input::inputString(), "abc\b");
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Backspace));
    frames.Step();
    EXPECT_EQ(Input::inputString(), "\n");
    EXPECT_TRUE(Input::GetButtonDown("Submit"));
    frames.Step();
    // The string is rebuilt for each frame; without that, typed text would be read twice.
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputSystemTest, ScreenSizeAndTouchSupportComeFromTheSource) {
    frames.Step();
    EXPECT_EQ(Screen::width(), 1000);
    EXPECT_EQ(Screen::height(), 2000);
    EXPECT_TRUE(Input::touchSupported());

    source.ResizeScreen(2, 540, 960);
    // This tap falls in the frame of the resize and has to use the new size: fraction 1.0 becomes
    // (540, 960), not (1000, 2000).
    source.Tap(2, 1.0f, 1.0f);
    source.SetTouchSupported(false);
    frames.Step();
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(540.0f, 960.0f));
    EXPECT_FALSE(Input::touchSupported());
}

TEST_F(InputSystemTest, PointerSimulationCanBeTurnedOff) {
    // Touches are still reported with this off; what stops is their effect on mouse button 0 and
    // the mouse position.
    frames.System().SetSimulateMouseWithTouches(false);
    source.Tap(1, 0.5f, 0.5f);
    frames.Step();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec3(0.0f));
}

TEST_F(InputSystemTest, MisuseReadsAsNothingWithAMessage) {
    LogCapture log;
    frames.Step();

    const Touch missing = Input::GetTouch(2);
    // 0 is also the id of a real finger, so only the message tells a missing touch from a present
    // one.
    EXPECT_EQ(missing.fingerId, 0);
    EXPECT_TRUE(log.Contains("Input.GetTouch: index 2 is out of range (0 touches)"));

    EXPECT_FALSE(Input::GetButton("Teleport"));
    EXPECT_FALSE(Input::GetButtonDown("Teleport"));
    EXPECT_FLOAT_EQ(Input::GetAxis("Sideways"), 0.0f);
    // An unknown button number or key code reads as not pressed.
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(9999)));
    const auto errors = log.Texts(LogLevel::Error);
    // Teleport was asked for twice above but is reported once, which keeps a query made in each
    // frame from flooding the log.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "Input button \"Teleport\" is not set up"), 1);
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "Input axis \"Sideways\" is not set up"), 1);
}

TEST_F(InputSystemTest, LateScriptedEventsArriveAtTheNextPoll) {
    frames.Step();
    frames.Step();
    source.Tap(1, 0.5f, 0.5f);  // frame 1 is already gone
    EXPECT_TRUE(source.HasPendingEvents());
    frames.Step();
    EXPECT_EQ(PhaseOf(0), TouchPhase::Began);
    // Nothing is left in the source although the finger has only begun: the poll took both events,
    // and the input system itself keeps the release for the next frame.
    EXPECT_FALSE(source.HasPendingEvents());
}

}  // namespace
}  // namespace engine

/*
 * Checks how scripted fingers and mouse clicks become presses, selection and pointer events on the
 * controls beneath them. Input is queued for a coming frame and takes effect when the world steps,
 * so the tests queue or tap first and read the results afterwards. One helper behaviour logs the
 * pointer events its object hears, and another notes during Update what the dispatcher reports
 * about a touch that has just begun. Pixel positions assume the fixture's default screen of 1080
 * by 1920, where an element with no offset is centred on (540, 960).
 */
#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerEnterHandler.h"
#include "platform/ui/IPointerExitHandler.h"
#include "platform/ui/IPointerUpHandler.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRaycaster.h"
#include "tests/platform/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::testing {
namespace {

/// Records the pointer notifications its object hears.
class PointerJournal : public Behaviour,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler,
                       public IPointerEnterHandler,
                       public IPointerExitHandler {
    RS_OBJECT(PointerJournal, Behaviour)
public:
    // Entries in the order heard, written as name@frame#pointer: finger 0 landing in frame 12
    // gives "down@12#0".
    std::vector<std::string> events;
    void OnPointerDown(PointerEventData& e) override { Record("down", e); }
    void OnPointerUp(PointerEventData& e) override { Record("up", e); }
    void OnPointerClick(PointerEventData& e) override { Record("click", e); }
    void OnPointerEnter(PointerEventData& e) override { Record("enter", e); }
    void OnPointerExit(PointerEventData& e) override { Record("exit", e); }

private:
    // Reads the frame count at the moment of the call, so a test can pin an event to its frame as
    // well as to its place in the order.
    void Record(const char* what, const PointerEventData& e) {
        events.push_back(std::string(what) + "@" + std::to_string(Time::frameCount()) + "#" +
                         std::to_string(e.pointerId));
    }
};
RS_DEFINE(PointerJournal, "engine.testing") {}

/// What game code sees in its Update in the frame a finger goes down: the question the
/// first-touch check and the turret ask.
class TouchWitness : public Behaviour {
    RS_OBJECT(TouchWitness, Behaviour)
public:
    // A snapshot of the dispatcher's answers. The selected object is held by bare pointer, so it
    // must still be alive when a test looks at it.
    struct Sighting {
        bool overUi;
        SceneObject* selected;
    };
    std::vector<Sighting> sightings;
    void Update() override {
        // Only touches that begin in this frame count, so a tap of two frames leaves one sighting.
        for (const Touch& touch : Input::touches())
            if (touch.phase == TouchPhase::Began) {
                // Relies on the scene having a current dispatcher, which the fixture's constructor
                // sets up.
                UiEventDispatcher* d = UiEventDispatcher::current();
                sightings.push_back(
                    {d->IsPointerOverGameObject(touch.fingerId), d->currentSelectedGameObject()});
            }
    }
};
RS_DEFINE(TouchWitness, "engine.testing") {}

class UiEventDispatcherTest : public UiTestScene {
protected:
    // Lies 440 pixels left of the screen centre and 740 off it vertically, beyond the elements in
    // the tests that tap it.
    const glm::vec2 kEmptyField{100, 1700};
};

TEST_F(UiEventDispatcherTest, TheTopmostOverlappingTargetTakesThePointer) {
    int backClicks = 0, frontClicks = 0, childClicks = 0, raisedClicks = 0;
    // Two siblings overlapping in the middle: the later one is drawn on top.
    Button* back = AddButton("Back", {-50, 0}, {200, 200}, &backClicks);
    // Back spans x from 390 to 590 and Front from 490 to 690, so they share 490 to 590.
    Button* front = AddButton("Front", {50, 0}, {200, 200}, &frontClicks);
    // A child is drawn over its parent.
    Button* child = AddButton("Child", {0, 0}, {40, 40}, &childClicks, &back->GetSceneObject());
    // Moves Child's centre to 490 - 60 = 430. It then spans 410 to 450, inside Back and clear of
    // Front.
    child->GetComponent<RectTransform>()->anchoredPosition = {-60, 0};

    // The three taps land at x = 540 in the overlap, at 430 on Child, and at 400 on the strip that
    // belongs to Back alone.
    TapAt({540, 960});
    TapAt({540 - 50 - 60, 960});
    TapAt({540 - 140, 960});
    EXPECT_EQ(frontClicks, 1) << "the overlap belongs to the later sibling";
    EXPECT_EQ(childClicks, 1) << "the child covers its parent";
    EXPECT_EQ(backClicks, 1) << "the rest of the back button is still its own";

    // A canvas with a higher sorting order covers everything, even though it came later...
    SceneObject* overlayObject = world.Create("Overlay");
    overlayObject->AddComponent<Canvas>()->sortingOrder = 10;
    AddButton("Raised", {0, 0}, {100, 100}, &raisedClicks, overlayObject);
    // ... and a canvas with a lower one is covered, even though it came last.
    SceneObject* underObject = world.Create("Under");
    underObject->AddComponent<Canvas>()->sortingOrder = -10;
    int underClicks = 0;
    AddButton("Beneath", {0, 0}, {100, 100}, &underClicks, underObject);
    // Raised, Front, Back and Beneath all lie under this point. Front's count has to stay at the 1
    // it got from the first tap.
    TapAt({540, 960});
    EXPECT_EQ(raisedClicks, 1);
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(underClicks, 0);

    // Graphics that are not raycast targets, disabled or inactive let the pointer through.
    auto* glass = AddImage("Glass", overlayObject, {0, 0}, {500, 500});
    // Glass comes after Raised on the same canvas and covers it, so it would win the raycast if
    // this flag were left on.
    glass->raycastTarget = false;
    EXPECT_EQ(UiRaycaster::Raycast({540, 960}).object->Name(), "Raised");
    overlayObject->SetActive(false);
    EXPECT_EQ(UiRaycaster::Raycast({540, 960}).object, &front->GetSceneObject());
    // Only the Image is turned off, not the Button, which shows that the hit test goes by
    // graphics. At x = 640 nothing else reaches, since Back ends at 590. At 540 Back is found,
    // ahead of Beneath on the lower canvas.
    front->GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(UiRaycaster::Raycast({540 + 100, 960}).object, nullptr) << "only the front's image was there";
    EXPECT_EQ(UiRaycaster::Raycast({540, 960}).object, &back->GetSceneObject());
}

TEST_F(UiEventDispatcherTest, ADisabledButtonIgnoresClicksButKeepsTheTouch) {
    int underClicks = 0, disabledClicks = 0;
    AddButton("Under", {0, 0}, {400, 400}, &underClicks);
    Button* locked = AddButton("Locked", {0, 0}, {200, 200}, &disabledClicks);
    locked->SetInteractable(false);
    auto* witness = world.Create("Witness")->AddComponent<TouchWitness>();

    TapAt({540, 960});
    EXPECT_EQ(disabledClicks, 0);
    EXPECT_EQ(underClicks, 0) << "the disabled button still stops the touch";
    ASSERT_EQ(witness->sightings.size(), 1u);
    EXPECT_TRUE(witness->sightings[0].overUi);
    // A scripted press follows the same rule as a finger: it is refused and counts nothing.
    EXPECT_EQ(dispatcher->Click(locked->GetSceneObject()), false);

    // The count of 1 checked below comes from the next tap alone, so neither the first tap nor the
    // refused Click may have left one behind.
    locked->SetInteractable(true);
    TapAt({540, 960});
    EXPECT_EQ(disabledClicks, 1);
    EXPECT_EQ(underClicks, 0);
}

TEST_F(UiEventDispatcherTest, ATouchOnAButtonIsOverUiAndSelectsItATouchElsewhereIsNot) {
    Button* button = AddButton("Settings", {0, 0}, {200, 200});
    // Looks during Update of the landing frame, so the test fails if the dispatcher handles the
    // touch only after game code has run.
    auto* witness = world.Create("Witness")->AddComponent<TouchWitness>();

    Tap(button->GetSceneObject());
    TapAt(kEmptyField);
    ASSERT_EQ(witness->sightings.size(), 2u);
    EXPECT_TRUE(witness->sightings[0].overUi);
    EXPECT_EQ(witness->sightings[0].selected, &button->GetSceneObject()) << "selected before game code runs";
    EXPECT_NE(witness->sightings[0].selected->GetComponent<RectTransform>(), nullptr);
    EXPECT_FALSE(witness->sightings[1].overUi);
    EXPECT_EQ(witness->sightings[1].selected, nullptr) << "a touch on the field clears the selection";
}

TEST_F(UiEventDispatcherTest, SelectionFollowsPressesOnInteractableControlsOnly) {
    Button* button = AddButton("Button", {-300, 0}, {200, 200});
    Button* locked = AddButton("Locked", {0, 0}, {200, 200});
    locked->SetInteractable(false);
    // The label is no control itself. A press on it has to climb to the button above it to find
    // something to select.
    auto* label = Element("Label", &button->GetSceneObject(), {0, 0}, {100, 50})->AddComponent<Text>();
    AddImage("Decor", nullptr, {300, 0}, {200, 200});

    // The steps share one dispatcher and their order matters: those expecting nothing come right
    // after one that selected the button, so a null result is a real change and not a leftover.
    const struct {
        const char* what;
        glm::vec2 where;
        SceneObject* selected;
    } steps[] = {
        {"button", CentreOf(button->GetSceneObject()), &button->GetSceneObject()},
        {"empty field", kEmptyField, nullptr},
        {"label inside the button", CentreOf(label->GetSceneObject()), &button->GetSceneObject()},
        {"plain image", {540 + 300, 960}, nullptr},
        {"button again", CentreOf(button->GetSceneObject()), &button->GetSceneObject()},
        {"disabled button", CentreOf(locked->GetSceneObject()), nullptr},
    };
    for (const auto& step : steps) {
        TapAt(step.where);
        EXPECT_EQ(dispatcher->currentSelectedGameObject(), step.selected) << step.what;
    }
    // Locked is disabled and a tap on it has just selected nothing. Setting the selection directly
    // does not go through that check.
    dispatcher->SetSelectedGameObject(&locked->GetSceneObject());
    EXPECT_EQ(dispatcher->currentSelectedGameObject(), &locked->GetSceneObject())
        << "code may select anything";
}

TEST_F(UiEventDispatcherTest, PressesAndReleasesReachTheHandlersAboveTheTarget) {
    Button* button = AddButton("Editor", {0, 0}, {200, 200});
    auto* journal = button->GetSceneObject().AddComponent<PointerJournal>();
    // Covers the centre of the button, so the finger lands on Icon while the journal sits on its
    // parent. The events get there only by moving up the hierarchy.
    Element("Icon", &button->GetSceneObject(), {0, 0}, {50, 50})->AddComponent<Image>();
    int clicks = 0;
    button->onClick.AddListener([&clicks](const NoPayload&) { ++clicks; });

    // Held three frames on the icon: down when it lands, up when it lifts, then the click.
    const int first = world.NextFrame();
    // The finger lands in frame first and lifts in first + 3. The single step that follows runs
    // the landing frame only, which leaves the button held for the checks on its state and colour.
    QueueDown({540, 960});
    QueueUp({540, 960}, 3);
    world.Step(1);
    EXPECT_EQ(button->CurrentState(), Selectable::State::Pressed);
    EXPECT_EQ(button->image()->DrawColor(), button->pressedColor) << "pressed buttons darken while held";
    // Runs first + 1 to first + 4, which takes in the lift and one more frame.
    world.Step(4);
    EXPECT_EQ(button->image()->DrawColor(), Color::White());
    const std::string f = std::to_string(first), last = std::to_string(first + 3);
    // Lifting the finger also ends its hover, so exit falls in the same frame as up and click, and
    // after both.
    EXPECT_EQ(journal->events,
              (std::vector<std::string>{"enter@" + f + "#0", "down@" + f + "#0", "up@" + last + "#0",
                                        "click@" + last + "#0", "exit@" + last + "#0"}));
    EXPECT_EQ(clicks, 1);

    // Slid off before lifting: up, but no click.
    journal->events.clear();
    // Nothing steps between these calls, so the offsets 0, 1 and 2 count from the same frame:
    // down, slide off, lift.
    QueueDown({540, 960});
    QueueMove(kEmptyField, 1);
    QueueUp(kEmptyField, 2);
    world.Step(3);
    // The four entries are enter, down, exit and up. The button that took the press still hears
    // the release when the finger is elsewhere, but a click needs the lift to happen over it.
    ASSERT_EQ(journal->events.size(), 4u);
    EXPECT_EQ(journal->events[1].substr(0, 4), "down");
    EXPECT_EQ(journal->events[2].substr(0, 4), "exit");
    EXPECT_EQ(journal->events[3].substr(0, 2), "up");
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventDispatcherTest, TwoFingersPressTwoButtonsIndependently) {
    int leftClicks = 0, rightClicks = 0;
    Button* left = AddButton("Left", {-300, 0}, {200, 200}, &leftClicks);
    Button* right = AddButton("Right", {300, 0}, {200, 200}, &rightClicks);
    // Counted from the next frame, Left is down at 0 and lifts at 2, while Right is down at 1 and
    // lifts at 3.
    QueueDown(CentreOf(left->GetSceneObject()), 0, 0);
    QueueDown(CentreOf(right->GetSceneObject()), 1, 1);
    QueueUp(CentreOf(left->GetSceneObject()), 2, 0);
    QueueUp(CentreOf(right->GetSceneObject()), 3, 1);
    // Runs offsets 0 and 1, which ends at the point where both fingers are down. The three frames
    // stepped later cover both lifts.
    world.Step(2);
    EXPECT_TRUE(left->IsPressed());
    EXPECT_TRUE(right->IsPressed());
    world.Step(3);
    EXPECT_EQ(leftClicks, 1);
    EXPECT_EQ(rightClicks, 1);
    EXPECT_FALSE(left->IsPressed());
}

TEST_F(UiEventDispatcherTest, AMouseClickWorksWhenNoFingerIsDown) {
    int clicks = 0;
    AddButton("Button", {0, 0}, {200, 200}, &clicks);
    // The position is given as fractions of the screen, so 0.5 and 0.5 is the centre, where the
    // button lies.
    world.input().MouseClick(world.NextFrame(), 0.5f, 0.5f);
    world.Step(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(dispatcher->IsPointerOverGameObject()) << "the mouse rests on the button";
    EXPECT_TRUE(dispatcher->IsPointerOverGameObject(PointerEventData::kMousePointerId));
    EXPECT_FALSE(dispatcher->IsPointerOverGameObject(3)) << "no such finger";

    // A finger's tap drives the pointer too, but counts once.
    TapAt({540, 960});
    // Goes from 1 to 2. If the tap counted both as a finger and as the mouse, this would be 3.
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiEventDispatcherTest, ClickPressesAVisibleInteractableControlThroughTheSamePath) {
    int clicks = 0;
    Button* button = AddButton("Next", {0, 0}, {200, 200}, &clicks);
    auto* journal = button->GetSceneObject().AddComponent<PointerJournal>();
    AddImage("Cover", nullptr, {0, 0}, {400, 400});  // drawn over it: a press by name still reaches it

    // No frame is stepped before the checks, so the whole press, from down to click, finishes
    // inside this call.
    EXPECT_TRUE(dispatcher->Click(button->GetSceneObject()));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(dispatcher->currentSelectedGameObject(), &button->GetSceneObject());
    // A finger's click makes five entries. A scripted press has no hover, so no enter comes before
    // its down and no exit after its click.
    ASSERT_EQ(journal->events.size(), 3u);
    EXPECT_EQ(journal->events[0].substr(0, 4), "down");
    EXPECT_EQ(journal->events[2].substr(0, 5), "click");
    EXPECT_NE(journal->events[2].find("#-2"), std::string::npos)
        << "scripted presses have their own pointer id";

    SceneObject* decor = &AddImage("Decor", nullptr, {0, 300}, {100, 100})->GetSceneObject();
    SceneObject* loose = world.Create("Loose");
    loose->AddComponent<Image>();
    loose->AddComponent<Button>();
    Button* hidden = AddButton("Hidden", {0, -300}, {100, 100}, &clicks);
    hidden->GetSceneObject().SetActive(false);
    Button* flat = AddButton("Flat", {0, -300}, {100, 0}, &clicks);
    Button* offCanvas = AddButton("OffCanvas", {0, 300}, {100, 100}, &clicks);
    SceneObject* otherCanvas = world.Create("Other");
    // Only the Canvas component is off. The objects under it stay active, so the canvas alone is
    // what rules the button out.
    otherCanvas->AddComponent<Canvas>()->SetEnabled(false);
    offCanvas->GetTransform().SetParent(&otherCanvas->GetTransform(), false);
    // Each of these lacks one thing a press needs: Decor has no control, Loose has no canvas,
    // Hidden is inactive, Flat has no height and OffCanvas sits on a disabled canvas. The count
    // stays at the 1 that came from Next.
    for (SceneObject* refused :
         {decor, loose, &hidden->GetSceneObject(), &flat->GetSceneObject(), &offCanvas->GetSceneObject()})
        EXPECT_FALSE(dispatcher->Click(*refused)) << refused->Name();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventDispatcherTest, OnlyTheCurrentDispatcherActs) {
    int clicks = 0;
    AddButton("Button", {0, 0}, {200, 200}, &clicks);
    auto* second = world.Create("Second")->AddComponent<UiEventDispatcher>();
    // The newcomer takes over as soon as it is added, before any frame runs.
    EXPECT_EQ(UiEventDispatcher::current(), second);
    TapAt({540, 960});
    EXPECT_EQ(clicks, 1) << "two dispatchers still make one click";
    // Deactivating the second hands the role back at once, and the next tap has to work through
    // the first dispatcher again.
    second->GetSceneObject().SetActive(false);
    EXPECT_EQ(UiEventDispatcher::current(), dispatcher);
    TapAt({540, 960});
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace engine::testing

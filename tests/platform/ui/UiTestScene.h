#pragma once
// A headless screen with one canvas and a UI event dispatcher, and helpers that place
// elements and press them with scripted fingers at pixel positions.

#include "platform/input/RawInputEvent.h"
#include "platform/input/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEventDispatcher.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::testing {

class UiTestScene : public ::testing::Test {
protected:
    explicit UiTestScene(int width = 1080, int height = 1920) {
        SetScreen(width, height);
        canvasObject = world.Create("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        dispatcher = world.Create("EventSystem")->AddComponent<UiEventDispatcher>();
        world.Step();
    }

    void SetScreen(int width, int height) {
        world.input().ResizeScreen(world.NextFrame(), width, height);
        world.Step();
    }

    /// An element anchored at `anchor` (both corners) with a centred pivot.
    SceneObject* Element(const std::string& name, SceneObject* parent, glm::vec2 anchoredPosition,
                         glm::vec2 size, glm::vec2 anchor = {0.5f, 0.5f}) {
        SceneObject* object = world.Create(name, parent ? parent : canvasObject);
        RectTransform& rt = RectTransform::EnsureOn(*object);
        rt.SetAnchors(anchor, anchor);
        rt.anchoredPosition = anchoredPosition;
        rt.sizeDelta = size;
        return object;
    }

    /// A plain image element.
    Image* AddImage(const std::string& name, SceneObject* parent, glm::vec2 anchoredPosition,
                    glm::vec2 size) {
        return Element(name, parent, anchoredPosition, size)->AddComponent<Image>();
    }

    /// A button with an image, counting its clicks in `*clicks`.
    Button* AddButton(const std::string& name, glm::vec2 anchoredPosition, glm::vec2 size,
                      int* clicks = nullptr, SceneObject* parent = nullptr) {
        SceneObject* object = Element(name, parent, anchoredPosition, size);
        object->AddComponent<Image>();
        auto* button = object->AddComponent<Button>();
        if (clicks) button->onClick.AddListener([clicks](const NoPayload&) { ++*clicks; });
        return button;
    }

    static glm::vec2 CentreOf(const SceneObject& object) {
        return object.GetComponent<RectTransform>()->ScreenRect().center();
    }

    /// Finger down at `pixels` in the next frame, up in the one after; runs both frames.
    void TapAt(glm::vec2 pixels, int fingerId = 0) {
        const int frame = world.NextFrame();
        world.input().Queue(frame, RawInputEvent::PointerDown(fingerId, pixels));
        world.input().Queue(frame + 1, RawInputEvent::PointerUp(fingerId, pixels));
        world.Step(2);
    }
    void Tap(const SceneObject& object) { TapAt(CentreOf(object)); }
    /// Queues a finger going down at `pixels` in the next frame (without running it).
    void QueueDown(glm::vec2 pixels, int frameOffset = 0, int fingerId = 0) {
        world.input().Queue(world.NextFrame() + frameOffset, RawInputEvent::PointerDown(fingerId, pixels));
    }
    void QueueMove(glm::vec2 pixels, int frameOffset = 0, int fingerId = 0) {
        world.input().Queue(world.NextFrame() + frameOffset, RawInputEvent::PointerMove(fingerId, pixels));
    }
    void QueueUp(glm::vec2 pixels, int frameOffset = 0, int fingerId = 0) {
        world.input().Queue(world.NextFrame() + frameOffset, RawInputEvent::PointerUp(fingerId, pixels));
    }

    TestWorld world;
    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    UiEventDispatcher* dispatcher = nullptr;
};

}  // namespace engine::testing

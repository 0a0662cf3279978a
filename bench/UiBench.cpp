// User-interface costs for a full in-game HUD (about 60 elements): building the draw list,
// hit-testing a point, and the dispatcher's frame with one finger held down.
#include "platform/base/Log.h"
#include "platform/core/Application.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasDrawList.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEventDispatcher.h"
#include "platform/ui/UiRaycaster.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace engine;

// Creates HUD objects under a given parent and counts them. The Add helpers all go through
// Element, so one call adds exactly one to the count, however many components it puts on the
// object.
class HudBuilder {
public:
    // The parent must not be null, since its transform is taken at once. Both anchors get the same
    // point, so an element starts with a fixed size at that point; one that should fill its parent
    // calls SetStretch afterwards.
    SceneObject* Element(const std::string& name, SceneObject* parent, glm::vec2 anchor, glm::vec2 position,
                         glm::vec2 size) {
        SceneObject* o = SceneObject::Create(name, &parent->GetTransform());
        RectTransform& rt = RectTransform::EnsureOn(*o);
        rt.SetAnchors(anchor, anchor);
        rt.anchoredPosition = position;
        rt.sizeDelta = size;
        ++elements;
        return o;
    }
    // Returns the component, not the object; a caller that wants to nest children under the image
    // goes through GetSceneObject().
    Image* AddImage(const std::string& name, SceneObject* parent, glm::vec2 anchor, glm::vec2 position,
                    glm::vec2 size, const char* sprite = "") {
        auto* image = Element(name, parent, anchor, position, size)->AddComponent<Image>();
        image->sprite = sprite;
        return image;
    }
    Text* AddText(const std::string& name, SceneObject* parent, glm::vec2 anchor, glm::vec2 position,
                  glm::vec2 size, const char* text) {
        auto* label = Element(name, parent, anchor, position, size)->AddComponent<Text>();
        label->SetText(text);
        // Labels opt out of raycasts, so a caption lying over a button is not itself a target.
        label->raycastTarget = false;
        return label;
    }
    // The image and the button share one object, so a button counts as one element.
    Button* AddButton(const std::string& name, SceneObject* parent, glm::vec2 anchor, glm::vec2 position,
                      glm::vec2 size) {
        Image* image = AddImage(name, parent, anchor, position, size, "button");
        image->cornerRadius = 24;
        return image->GetSceneObject().AddComponent<Button>();
    }
    // BuildHud brings this to 62: 8 for the panel and top bar, 7 for the level indicator, 18 for
    // the upgrades, 3 for the counter and marker, 11 for the tutorial, 8 sparks and 7 for the buff
    // chooser. The root canvas is created directly and is not counted.
    int elements = 0;
};

/// The HUD of the brick shooter: top bar, level indicator, three upgrade buttons, tutorial,
/// collectible counter and a hidden buff chooser.
SceneObject* BuildHud(HudBuilder& b) {
    SceneObject* root = SceneObject::Create("Canvas");
    root->AddComponent<Canvas>();
    SceneObject* panel = b.Element("GamePanel", root, {0.5f, 0.5f}, {0, 0}, {0, 0});
    panel->GetComponent<RectTransform>()->SetStretch();

    SceneObject* top =
        &b.AddImage("TopBar", panel, {0.5f, 1}, {0, -90}, {1080, 180}, "bar")->GetSceneObject();
    b.AddImage("MoneyIcon", top, {0, 0.5f}, {80, 0}, {80, 80}, "coin");
    b.AddText("Money", top, {0, 0.5f}, {260, 0}, {260, 80}, "<b>12345</b>");
    b.AddText("LevelCaption", top, {0.5f, 0.5f}, {0, 0}, {300, 80}, "LEVEL 4");
    // The inner AddButton call runs first, as an argument, so the button exists before its icon is
    // created as its child.
    b.AddImage("SettingsIcon",
               &b.AddButton("Settings", top, {1, 0.5f}, {-80, 0}, {100, 100})->GetSceneObject(), {0.5f, 0.5f},
               {0, 0}, {60, 60}, "gear");
    b.AddButton("Editor", top, {1, 0.5f}, {-200, 0}, {100, 100});

    // Level indicator.
    SceneObject* bar = b.Element("LevelProgressBar", panel, {0.5f, 1}, {0, -260}, {700, 60});
    // Added straight to the bar's object rather than through AddImage, so track and slider share
    // one element.
    bar->AddComponent<Image>()->sprite = "track";
    auto* slider = bar->AddComponent<Slider>();
    SceneObject* fillArea = b.Element("Fill Area", bar, {0.5f, 0.5f}, {0, 0}, {0, 0});
    fillArea->GetComponent<RectTransform>()->SetStretch();
    Image* fill = b.AddImage("Fill", fillArea, {0, 0}, {0, 0}, {0, 0}, "fill");
    fill->GetComponent<RectTransform>()->SetStretch();
    slider->fillRect = fill->GetComponent<RectTransform>();
    SceneObject* handleArea = b.Element("Handle Slide Area", bar, {0.5f, 0.5f}, {0, 0}, {0, 0});
    handleArea->GetComponent<RectTransform>()->SetStretch();
    Image* handle = b.AddImage("Handle", handleArea, {0, 0.5f}, {0, 0}, {40, 80}, "knob");
    slider->handleRect = handle->GetComponent<RectTransform>();
    // The value is set last, once the slider has both its fill and its handle rect.
    slider->SetValue(0.06f);
    b.AddText("CurrentLevel", bar, {0, 0.5f}, {-60, 0}, {80, 80}, "4");
    b.AddText("NextLevel", bar, {1, 0.5f}, {60, 0}, {80, 80}, "5");

    // Three upgrade buttons along the bottom.
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        // The x offsets are -340, 0 and 340 from the bottom centre; at a width of 300 this leaves
        // gaps of 40.
        Button* upgrade = b.AddButton("Upgrade" + n, panel, {0.5f, 0}, {(i - 1) * 340.0f, 160}, {300, 220});
        SceneObject* o = &upgrade->GetSceneObject();
        b.AddImage("Icon", o, {0.5f, 1}, {0, -60}, {90, 90}, "upgrade_icon");
        b.AddText("Title", o, {0.5f, 0.5f}, {0, 0}, {280, 50}, "SPEED");
        b.AddText("Price", o, {0.5f, 0}, {0, 40}, {280, 60}, "<color=#FFD700><b>$</b></color>1000");
        Image* level = b.AddImage("LevelRing", o, {1, 1}, {-20, -20}, {50, 50}, "ring");
        level->type = Image::Type::Filled;
        level->SetFillAmount(0.4f);
        b.AddImage("Badge", o, {0, 1}, {20, -20}, {40, 40}, "badge");
    }

    // Collectible counter and device marker.
    b.AddImage("CollectibleIcon", panel, {0, 1}, {60, -360}, {70, 70}, "gem");
    b.AddText("CollectibleCount", panel, {0, 1}, {180, -360}, {160, 70}, "7");
    b.AddImage("DeviceTest", panel, {1, 1}, {-60, -360}, {60, 60});

    // Tutorial: hand and four tap markers with captions.
    SceneObject* tutorial = b.Element("Tutorial", panel, {0.5f, 0.5f}, {0, 0}, {600, 600});
    b.AddImage("Hand", tutorial, {0.5f, 0.5f}, {60, -80}, {160, 200}, "hand");
    for (int i = 0; i < 4; ++i) {
        // The x offsets are -180, -60, 60 and 180, centred on the tutorial; at a width of 90 the
        // gaps are 30.
        Image* marker = b.AddImage("Click" + std::to_string(i), tutorial, {0.5f, 0.5f},
                                   {(i - 1.5f) * 120, 120}, {90, 90}, "white_click");
        b.AddText("Tap", &marker->GetSceneObject(), {0.5f, 0}, {0, -30}, {90, 40}, "TAP");
    }
    b.AddText("Hint", tutorial, {0.5f, 0}, {0, 40}, {560, 80}, "Tap to <b>shoot</b>!");

    // Decorations around the field.
    for (int i = 0; i < 8; ++i)
        b.AddImage("Spark" + std::to_string(i), panel, {i / 7.0f, 0.7f}, {0, 0}, {30, 30}, "spark");

    // The buff chooser is built but hidden, as most of the time.
    SceneObject* buffs = b.Element("Buffs", panel, {0.5f, 0.5f}, {0, 0}, {900, 500});
    buffs->AddComponent<Image>()->color = Color(0, 0, 0, 0.6f);
    for (int i = 0; i < 3; ++i) {
        Button* buff =
            b.AddButton("Buff" + std::to_string(i), buffs, {0.5f, 0.5f}, {(i - 1) * 280.0f, 0}, {240, 320});
        b.AddText("Label", &buff->GetSceneObject(), {0.5f, 0}, {0, 40}, {220, 60}, "x2 INCOME");
    }
    // Switched off only after its children are built, so these 7 elements exist and stay in the
    // element count while hidden.
    buffs->SetActive(false);
    return root;
}

// The member order matters: `app` is declared first, so it is constructed before the constructor
// body creates any scene object, and destroyed after the other members.
class HudFixture {
public:
    HudFixture() {
        Log::SetConsoleEnabled(false);
        // Input state is static and outlives a fixture, so touches from an earlier benchmark could
        // still be there. The reset comes before the screen size is written so that it cannot undo
        // it.
        Input::Reset();
        Input::MutableState().screenWidth = 1080;
        Input::MutableState().screenHeight = 2340;
        BuildHud(builder);
        // The pointer is only borrowed; the component belongs to its scene object, and nothing
        // here deletes it.
        dispatcher = SceneObject::Create("EventSystem")->AddComponent<UiEventDispatcher>();
    }
    Application app;
    HudBuilder builder;
    UiEventDispatcher* dispatcher = nullptr;
};

// Times repeated builds into one list over an unchanged HUD, so what is measured is the steady
// cost and not the first build's.
void BM_UiDrawListBuild(benchmark::State& state) {
    HudFixture hud;
    CanvasDrawList list;
    // An untimed first build, which keeps one-time work such as growing the list's storage out of
    // the loop.
    list.Build();
    for (auto _ : state) {
        list.Build();
        benchmark::DoNotOptimize(list.Commands().data());
    }
    // Includes the hidden buff chooser, so the per-element figure is spread over 62 elements
    // although 7 of them are inactive.
    state.counters["elements"] = hud.builder.elements;
    state.counters["commands"] = static_cast<double>(list.Commands().size());
    // Rate and invert together turn elements per second into seconds per element: 1,000 iterations
    // over 62 elements in 0.062 s give 1,000,000 elements per second, shown as 1 microsecond each.
    state.counters["per_element"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * hud.builder.elements,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UiDrawListBuild)->Unit(benchmark::kMicrosecond);

void BM_UiRaycast(benchmark::State& state) {
    HudFixture hud;
    // The x is half the 1080 screen width, where the middle upgrade button is centred; the hidden
    // chooser plays no part.
    const glm::vec2 onUpgradeButton(540, 200);
    for (auto _ : state) benchmark::DoNotOptimize(UiRaycaster::Raycast(onUpgradeButton).object);
}
BENCHMARK(BM_UiRaycast)->Unit(benchmark::kMicrosecond);

// The press is handled once before the loop, so the timed frames contain only the holding of a
// finger that is already down.
void BM_UiDispatcherFrameWithAHeldFinger(benchmark::State& state) {
    HudFixture hud;
    Touch finger;
    finger.position = {540, 200};
    finger.phase = TouchPhase::Began;
    Input::MutableState().touches = {finger};
    hud.dispatcher->Update();
    // The touch is changed in the input state because `finger` was copied into it. Left at Began,
    // every timed frame would present a new press instead of a held one.
    Input::MutableState().touches[0].phase = TouchPhase::Stationary;
    for (auto _ : state) hud.dispatcher->Update();
}
BENCHMARK(BM_UiDispatcherFrameWithAHeldFinger)->Unit(benchmark::kMicrosecond);

}  // namespace

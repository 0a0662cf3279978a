#include "GameContent.h"

#include "UiBuilder.h"

namespace contentgen {
namespace {

const char* const kChannels[] = {"OnLevelLoad",    "OnLevelUnload", "OnLevelStart",     "OnLevelSuccess",
                                 "OnLevelBeforeSuccess", "OnLevelFail", "OnLevelBeforeFail", "OnFirstTouch",
                                 "OnEditorButtonHeld"};

std::string Channel(const std::string& name) { return "Events/" + name; }

json LevelEventsRecord() {
    return json{{"onLevelLoad", ContentDocument::Asset(Channel("OnLevelLoad"))},
                {"onLevelUnload", ContentDocument::Asset(Channel("OnLevelUnload"))},
                {"onLevelStart", ContentDocument::Asset(Channel("OnLevelStart"))},
                {"onLevelSuccess", ContentDocument::Asset(Channel("OnLevelSuccess"))},
                {"onLevelBeforeSuccess", ContentDocument::Asset(Channel("OnLevelBeforeSuccess"))},
                {"onLevelFail", ContentDocument::Asset(Channel("OnLevelFail"))},
                {"onLevelBeforeFail", ContentDocument::Asset(Channel("OnLevelBeforeFail"))}};
}

/// An object holding a listener that calls `calls` on each raise of `channel`.
void Listener(ContentDocument& doc, Id parent, const std::string& channel, json calls) {
    const Id holder = doc.Object(channel + "Listener", parent);
    doc.Component(holder, "GameEventListener",
                  {{"gameEvent", ContentDocument::Asset(Channel(channel))}, {"boundEventResponse", std::move(calls)}});
}

}  // namespace

std::string Format(const json& document) { return document.dump(2) + "\n"; }

void AddChannels(ContentFiles& files) {
    for (const char* name : kChannels) files["Events/" + std::string(name) + ".json"] = Format(json{{"type", "GameEvent"}});
}

void AddSettings(ContentFiles& files) {
    files["Resources/GameSettings.json"] = Format(json{{"type", "GameSettings"},
                                                       {"fields",
                                                        {{"layerTurnMaxSpeed", 2.0},
                                                         {"layerTurnSpeed", 0.5},
                                                         {"layerTurnMinSpeed", 0.1},
                                                         {"layerTurnMultiplier", 1.2},
                                                         {"thirdPersonForwardSpeed", 5.0},
                                                         {"thirdPersonMaxDegreeDelta", 720.0}}}});
}

void AddPracticeLevels(ContentFiles& files) {
    const char* const colors[] = {"#FF7AA2", "#FFC93C", "#6FD3FF"};
    json all = json::array();
    for (int n = 1; n <= 3; ++n) {
        const std::string name = "Level " + std::to_string(n);
        ContentDocument doc;
        const Id root = doc.Object(name);
        const Id level = doc.Component(root, "Level",
                                       {{"levelEvents", LevelEventsRecord()},
                                        {"hasLevelBeforeSuccess", false},
                                        {"hasLevelBeforeFail", false}});
        Listener(doc, root, "OnFirstTouch", json::array({ContentDocument::Call(level, "OnFirstTouch")}));
        // A ring of blocks around a centre post: each level needs a few more taps.
        const int blocks = 6 + 2 * n;
        for (int i = 0; i < blocks; ++i) {
            const Id block = doc.Object("Block" + std::to_string(i), root);
            const float angle = 360.0f * static_cast<float>(i) / static_cast<float>(blocks);
            doc.Set(block, "rotation", {0, angle, 0});
            doc.Component(block, "MeshRenderer",
                          {{"mesh", "RingSegment"},
                           {"color", colors[(n + i) % 3]},
                           {"innerRadius", 2.2},
                           {"outerRadius", 3.0},
                           {"height", 0.6},
                           {"spanDegrees", 360.0 / blocks - 4.0},
                           {"bevel", 0.08},
                           {"roughness", 0.6}});
        }
        const Id post = doc.Object("Post", root);
        doc.Component(post, "MeshRenderer", {{"mesh", "Cylinder"}, {"color", "#7B5CFA"}, {"size", {1.2, 0.4, 1.2}}});
        const Id captionObject = doc.Object("Caption", root);
        doc.Set(captionObject, "position", {0, 1.6, 0});
        const Id caption = doc.Component(captionObject, "TextLabel",
                                         {{"text", ""}, {"size", 0.9}, {"color", "#FFFFFF"}, {"outlineWidth", 0.1},
                                          {"outlineColor", "#3B2A6B"}});
        doc.Component(root, "TapsToWin", {{"tapsNeeded", 3 + n}, {"caption", ContentDocument::Ref(caption)}});
        files["Resources/Levels/" + name + ".json"] = Format(doc.ToJson("ObjectTemplate"));
        all.push_back(ContentDocument::Asset("Resources/Levels/" + name));
    }
    files["Resources/LevelSettings.json"] = Format(json{
        {"type", "LevelSettings"},
        {"fields",
         {{"totalLevelCount", 3},
          {"allLevelTemplates", all},
          {"editorSortedLevelTemplates", all},
          {"editorRandomLevelTemplates", json::array({all[1], all[2]})}}}});
}

void AddSplashScene(ContentFiles& files) {
    ContentDocument doc;
    UiBuilder ui(doc);
    const Id splash = doc.Object("Splash");
    doc.Component(splash, "Splash", {{"sceneToLoad", 1}});
    const Id events = doc.Object("EventSystem");
    doc.Component(events, "UiEventDispatcher");
    const Id canvas = doc.Object("Canvas");
    doc.Component(canvas, "RectTransform");
    doc.Component(canvas, "Canvas", {{"referenceResolution", {1080, 1920}}});
    ui.Image(canvas, "Background", Place::Fill(), "#8EC9F5", "", 0, false);
    ui.Text(canvas, "Title", Place::At(0.5f, 0.6f, 0, 0, 900, 260), "RINGSHOT", 150, palette::kWhite);
    ui.Text(canvas, "Tagline", Place::At(0.5f, 0.6f, 0, -170, 900, 90), "tap to blast the rings", 56, palette::kInk, "MiddleCenter", false);
    const Id track = ui.Image(canvas, "ProgressTrack", Place::At(0.5f, 0.25f, 0, 0, 720, 56), palette::kTrack, "", 28, false);
    ui.Image(track, "ProgressFill", Place::Fill(), palette::kGreen, "", 28, false);
    const Id fill = ui.lastImage();
    doc.SetField(fill, "type", "Filled");
    doc.SetField(fill, "fillMethod", "Horizontal");
    doc.SetField(fill, "fillAmount", 0.0);
    doc.Component(track, "SplashProgressBar", {{"fill", ContentDocument::Ref(fill)}});
    ui.Text(canvas, "Loading", Place::At(0.5f, 0.25f, 0, -80, 720, 70), "LOADING...", 44, palette::kInk);
    files["Scenes/Splash.json"] = Format(doc.ToJson());
}

void AddBuildSettings(ContentFiles& files) {
    files["Scenes/BuildSettings.json"] = Format(json{{"scenes", {"Splash", "Game"}}});
}

ContentFiles GenerateAll() {
    ContentFiles files;
    AddChannels(files);
    AddSettings(files);
    AddPracticeLevels(files);
    AddSplashScene(files);
    AddGameScene(files);
    AddBuildSettings(files);
    return files;
}

}  // namespace contentgen

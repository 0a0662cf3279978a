/*
 * Builds the game's content as text in memory: a map from relative path to JSON, which GenerateAll
 * fills by passing it through one Add function after another. Scenes are put together in a
 * ContentDocument, with a UiBuilder adding the canvas parts, and turned into text at the end.
 * Files refer to each other by path without the ".json" ending, so a renamed key must be renamed
 * in its references too. RemoveStaleLevels works on the disk instead and compares a folder with
 * the finished map.
 */
#include "GameContent.h"
#include "IdleContent.h"

#include "LevelBuilder.h"
#include "RecipeCatalogue.h"
#include "RunnerContent.h"
#include "ShooterTemplates.h"
#include "UiBuilder.h"

#include <algorithm>

namespace contentgen {
namespace {

// Each name becomes a file under Events/, and the Game scene refers to these channels by the same
// spelling, as in "Events/OnFirstTouch".
const char* const kChannels[] = {"OnLevelLoad",       "OnLevelUnload",        "OnLevelStart",
                                 "OnLevelSuccess",    "OnLevelBeforeSuccess", "OnLevelFail",
                                 "OnLevelBeforeFail", "OnFirstTouch",         "OnEditorButtonHeld"};

}  // namespace

std::string Format(const json& document) {
    return document.dump(2) + "\n";
}

// Only the top level is laid out by hand; the values come from dump(), which also quotes and
// escapes the keys. With two objects a and b the list reads "[", a and its comma, b, "]", each on
// its own line. An empty document or an empty list still gives valid JSON.
std::string FormatObjectPerLine(const json& document) {
    std::string text = "{";
    bool firstKey = true;
    for (const auto& [key, value] : document.items()) {
        text += firstKey ? "\n" : ",\n";
        firstKey = false;
        text += "  " + json(key).dump() + ": ";
        // An "objects" value that is not an array is written compactly like any other key.
        if (key != "objects" || !value.is_array()) {
            text += value.dump();
            continue;
        }
        text += "[";
        for (std::size_t i = 0; i < value.size(); ++i) text += (i ? ",\n    " : "\n    ") + value[i].dump();
        text += "\n  ]";
    }
    return text + "\n}\n";
}

void AddChannels(ContentFiles& files) {
    for (const char* name : kChannels)
        files["Events/" + std::string(name) + ".json"] = Format(json{{"type", "GameEvent"}});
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

void AddLevels(ContentFiles& files, const std::filesystem::path& recipesFolder) {
    const RecipeCatalogue catalogue = RecipeCatalogue::Load(recipesFolder);
    json all = json::array(), sorted = json::array(), random = json::array();
    // The pairs hold pointers, so the loop fills the arrays declared above and not copies of them.
    // Sorted recipes go first: with 3 sorted and 2 random ones, "all" has the sorted at 0 to 2,
    // the random at 3 and 4, and a total of 5.
    for (const auto& [list, refs] :
         {std::pair{&catalogue.sorted, &sorted}, std::pair{&catalogue.random, &random}}) {
        for (const LevelRecipe& recipe : *list) {
            // Names must be unique across both lists: a repeated one would overwrite the earlier
            // file yet be counted and listed twice.
            const std::string path = "Resources/Levels/" + recipe.name;
            files[path + ".json"] = FormatObjectPerLine(LevelBuilder::Build(recipe));
            refs->push_back(ContentDocument::Asset(path));
            all.push_back(ContentDocument::Asset(path));
        }
    }
    files["Resources/LevelSettings.json"] = Format(json{{"type", "LevelSettings"},
                                                        {"fields",
                                                         {{"totalLevelCount", all.size()},
                                                          {"allLevelTemplates", all},
                                                          {"editorSortedLevelTemplates", sorted},
                                                          {"editorRandomLevelTemplates", random}}}});
}

void AddSplashScene(ContentFiles& files) {
    ContentDocument doc;
    UiBuilder ui(doc);
    const Id splash = doc.Object("Splash");
    // While the splash shows, the game's first frame is made ready: the levels and settings are
    // read and the balls made, so the splash goes straight to a game frame.
    doc.Component(splash, "Splash",
                  {{"sceneToLoad", 1},
                   {"minimumSeconds", 1.0},
                   {"preloadFolders", {"Resources/Levels"}},
                   {"preloadAssets", {"Resources/LevelSettings", "Resources/GameSettings", kBallTemplate}}});
    AddBallPool(doc);
    const Id events = doc.Object("EventSystem");
    doc.Component(events, "UiEventDispatcher");
    const Id canvas = doc.Object("Canvas");
    doc.Component(canvas, "RectTransform");
    doc.Component(canvas, "Canvas", {{"referenceResolution", {1080, 1920}}});
    ui.Image(canvas, "Background", Place::Fill(), "#8EC9F5", "", 0, false);
    ui.Text(canvas, "Title", Place::At(0.5f, 0.6f, 0, 0, 900, 260), "RINGSHOT", 150, palette::kWhite);
    ui.Text(canvas, "Tagline", Place::At(0.5f, 0.6f, 0, -170, 900, 90), "tap to blast the rings", 56,
            palette::kInk, "MiddleCenter", false);
    const Id track = ui.Image(canvas, "ProgressTrack", Place::At(0.5f, 0.25f, 0, 0, 720, 56), palette::kTrack,
                              "", 28, false);
    ui.Image(track, "ProgressFill", Place::Fill(), palette::kGreen, "", 28, false);
    // Image() returns the object, while the fill fields belong to its Image component. Fetch that
    // id before another image is added, or it will name the later one.
    const Id fill = ui.lastImage();
    doc.SetField(fill, "type", "Filled");
    doc.SetField(fill, "fillMethod", "Horizontal");
    // The fill image covers the whole track, so this amount, not its size, shows the progress; it
    // starts empty.
    doc.SetField(fill, "fillAmount", 0.0);
    doc.Component(track, "SplashProgressBar", {{"fill", ContentDocument::Ref(fill)}});
    ui.Text(canvas, "Loading", Place::At(0.5f, 0.25f, 0, -80, 720, 70), "LOADING...", 44, palette::kInk);
    AddSceneSelect(doc, ui, canvas);
    files["Scenes/Splash.json"] = Format(doc.ToJson());
}

void AddBuildSettings(ContentFiles& files) {
    // Order matters: the splash's sceneToLoad of 1 matches Game's place in this list, counting
    // from zero.
    files["Scenes/BuildSettings.json"] =
        Format(json{{"scenes", {"Splash", "Game", "RunnerDemo", "ThirdPersonDemo", "IdleDemo"}}});
}

std::filesystem::path DefaultRecipesFolder() {
    return RINGSHOT_RECIPES_DIR;
}

// Pass the complete map from GenerateAll: a level missing from a partial one counts as stale and
// is deleted. A missing folder gives an empty result.
std::vector<std::string> RemoveStaleLevels(const std::filesystem::path& contentFolder,
                                           const ContentFiles& files) {
    std::vector<std::string> removed;
    const auto folder = contentFolder / "Resources" / "Levels";
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return removed;
    // Paths are collected first and deleted afterwards, because removing entries during the
    // directory walk could affect what the iterator still visits.
    std::vector<std::filesystem::path> stale;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        // Joined with forward slashes to match the map's keys on every platform.
        const std::string relative = "Resources/Levels/" + entry.path().filename().string();
        if (entry.is_regular_file() && !files.contains(relative)) stale.push_back(entry.path());
    }
    // Directory order is unspecified; sorting keeps the returned list the same from run to run.
    std::sort(stale.begin(), stale.end());
    // A file that could not be removed is left out of the result, and the loop goes on with the
    // next.
    for (const auto& path : stale)
        if (std::filesystem::remove(path, error))
            removed.push_back("Resources/Levels/" + path.filename().string());
    return removed;
}

// A RecipeError passes straight through, so the caller gets either the full map or nothing.
ContentFiles GenerateAll(const std::filesystem::path& recipesFolder) {
    ContentFiles files;
    AddChannels(files);
    AddSettings(files);
    AddShooterTemplates(files);
    AddLevels(files, recipesFolder);
    AddSplashScene(files);
    AddGameScene(files);
    AddIdleContent(files);
    AddBuildSettings(files);
    AddRunnerContent(files, recipesFolder);
    return files;
}

}  // namespace contentgen

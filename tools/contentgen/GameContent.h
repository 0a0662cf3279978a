#pragma once
// The game's content: scenes, settings, channels, the shooter's templates and the levels built
// from the designers' recipes.

#include "ContentDocument.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace contentgen {

/// Relative path (under assets/) -> file contents.
using ContentFiles = std::map<std::string, std::string>;

void AddChannels(ContentFiles& files);
void AddSettings(ContentFiles& files);
/// The level templates of every recipe under `recipesFolder` and the level catalogue.
/// Throws RecipeError for a bad recipe.
void AddLevels(ContentFiles& files, const std::filesystem::path& recipesFolder);
void AddSplashScene(ContentFiles& files);
void AddGameScene(ContentFiles& files);
/// The recipes folder of this source tree.
std::filesystem::path DefaultRecipesFolder();
/// Everything above. Throws RecipeError for a bad recipe.
ContentFiles GenerateAll(const std::filesystem::path& recipesFolder = DefaultRecipesFolder());
/// Deletes the level files under `contentFolder` that `files` does not hold (left from recipes
/// that were removed or renamed, they would still be found by the catalogue's folder scan).
/// Returns their relative paths.
std::vector<std::string> RemoveStaleLevels(const std::filesystem::path& contentFolder,
                                           const ContentFiles& files);
// The end panels of the Game scene, for the runner scene to show the same ones.
Id BuildSucceededPanel(ContentDocument& doc, class UiBuilder& ui, Id canvas);
Id BuildFailedPanel(ContentDocument& doc, class UiBuilder& ui, Id canvas);
// The splash's row of buttons that open the other scenes.
void AddSceneSelect(ContentDocument& doc, class UiBuilder& ui, Id canvas);
// The runner kit's coin counter in the Game scene's HUD, and the collectibles manager behind it.
void AddCollectibleCounter(ContentDocument& doc, class UiBuilder& ui, Id hud, Id gamePanel);

/// Pretty JSON with a final line break: the form every content file is written in.
std::string Format(const json& document);
/// Compact, one scene object a line: level templates are large, and read at every start.
std::string FormatObjectPerLine(const json& document);

}  // namespace contentgen

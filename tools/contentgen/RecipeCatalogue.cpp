/*
 * Loads the recipe files of the "levels" and "random" folders into two lists and checks the rule
 * that spans files, that level names are unique. Loading stops with a RecipeError at the first
 * problem, so a returned catalogue is complete.
 */
#include "RecipeCatalogue.h"

#include "RecipeError.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

namespace contentgen {
namespace {

/// The recipes of one sub-folder, in file-name order; each named in errors as "<folder>/<sub>/<file>".
std::vector<LevelRecipe> LoadFolder(const std::filesystem::path& recipesFolder, const std::string& sub) {
    const std::filesystem::path folder = recipesFolder / sub;
    const std::string label = recipesFolder.filename().string() + "/" + sub;
    std::error_code error;
    // The error code keeps a missing folder from raising a filesystem exception, so it is reported
    // as a RecipeError like other faults.
    if (!std::filesystem::is_directory(folder, error)) throw RecipeError(label, "", "the folder is missing");
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory order is unspecified, so sorting makes the result repeatable. The order is
    // textual: "10.json" comes before "2.json".
    std::sort(files.begin(), files.end());
    std::vector<LevelRecipe> recipes;
    for (const auto& file : files) {
        const std::string name = label + "/" + file.filename().string();
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // Catches a file that could not be opened. An empty file gets past this and is refused by
        // the JSON parser.
        if (!in) throw RecipeError(name, "", "cannot be read");
        recipes.push_back(ParseLevelRecipe(text.str(), name));
    }
    return recipes;
}

}  // namespace

RecipeCatalogue RecipeCatalogue::Load(const std::filesystem::path& recipesFolder) {
    RecipeCatalogue catalogue;
    catalogue.sorted = LoadFolder(recipesFolder, "levels");
    catalogue.random = LoadFolder(recipesFolder, "random");
    const std::string label = recipesFolder.filename().string();
    // The random list may be empty, but its folder must exist.
    if (catalogue.sorted.empty()) throw RecipeError(label + "/levels", "", "holds no level recipe");
    // Template names are the level order's keys, so two levels may not share one.
    std::map<std::string, std::string> fileOfName;
    for (const auto* list : {&catalogue.sorted, &catalogue.random})
        for (const LevelRecipe& level : *list)
            if (auto [at, added] = fileOfName.emplace(level.name, level.file); !added)
                throw RecipeError(level.file, "/name",
                                  "\"" + level.name + "\" is the name of " + at->second + " too");
    return catalogue;
}

}  // namespace contentgen

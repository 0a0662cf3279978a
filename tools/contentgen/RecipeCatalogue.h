#pragma once
// Every level recipe of the game: recipes/levels/*.json in file-name order are the play order,
// recipes/random/*.json the pool drawn from once that order is played through.

#include "LevelRecipe.h"

#include <filesystem>
#include <vector>

namespace contentgen {

struct RecipeCatalogue {
    std::vector<LevelRecipe> sorted;
    std::vector<LevelRecipe> random;

    /// Reads the recipes under `recipesFolder`. Throws RecipeError naming the file at fault.
    static RecipeCatalogue Load(const std::filesystem::path& recipesFolder);
};

}  // namespace contentgen

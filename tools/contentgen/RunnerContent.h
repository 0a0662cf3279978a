#pragma once
// The runner kit's content: runner levels from recipes/runner and their own catalogue, the
// RunnerDemo and ThirdPersonDemo scenes, and the channels, items and shared values they use.

#include "GameContent.h"

#include <filesystem>

namespace contentgen {

/// Throws RecipeError for a bad runner recipe.
void AddRunnerContent(ContentFiles& files, const std::filesystem::path& recipesFolder);

}  // namespace contentgen

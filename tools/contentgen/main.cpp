// Writes the generated content files under the given content folder:
//   ringshot_contentgen [--recipes RECIPES_FOLDER] CONTENT_FOLDER
#include "GameContent.h"
#include "RecipeError.h"

#include <filesystem>
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    std::filesystem::path recipes = contentgen::DefaultRecipesFolder();
    std::filesystem::path root;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--recipes" && i + 1 < argc) {
            // Taking the value here advances past it. A trailing --recipes without a value fails
            // the test above and ends in the usage branch.
            recipes = argv[++i];
        } else if (arg == "--help" || !root.empty() || arg.starts_with("--")) {
            std::cout << "Usage: ringshot_contentgen [--recipes RECIPES_FOLDER] CONTENT_FOLDER\n"
                         "Writes the scenes, settings, channels, templates and the levels built from the\n"
                         "recipes (default "
                      << contentgen::DefaultRecipesFolder().string() << ") into CONTENT_FOLDER.\n";
            // Help that was asked for exits with 0; an unknown option or a second content folder
            // exits with 2.
            return arg == "--help" ? 0 : 2;
        } else {
            root = arg;
        }
    }
    if (root.empty()) {
        std::cerr << "ringshot_contentgen: no content folder given (see --help)\n";
        return 2;
    }
    contentgen::ContentFiles files;
    try {
        // All texts are produced in memory before the first write, so a recipe error leaves the
        // folder untouched.
        files = contentgen::GenerateAll(recipes);
    } catch (const contentgen::RecipeError& error) {
        // Nothing is written: a half-regenerated content folder would not match any recipe set.
        std::cerr << "ringshot_contentgen: " << error.what() << "\n";
        return 1;
    }
    for (const auto& [relative, text] : files) {
        const auto file = root / relative;
        std::filesystem::create_directories(file.parent_path());
        // Binary mode keeps line endings the same on every platform.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
        // A failed open is caught here too, since writing to an unopened stream fails. Files
        // written earlier in the loop stay.
        if (!out) {
            std::cerr << "ringshot_contentgen: cannot write " << file << "\n";
            return 1;
        }
    }
    // Reached only after the loop has finished without a reported error, so a failed run removes
    // no levels.
    for (const std::string& removed : contentgen::RemoveStaleLevels(root, files))
        std::cout << "removed " << removed << "\n";
    return 0;
}

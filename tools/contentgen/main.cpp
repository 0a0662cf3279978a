// Writes the generated content files under the given content folder:
//   ringshot_contentgen assets
#include "GameContent.h"

#include <filesystem>
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]) == "--help") {
        std::cout << "Usage: ringshot_contentgen CONTENT_FOLDER\n"
                     "Writes the scenes, settings, channels and levels made by code into CONTENT_FOLDER.\n";
        return argc == 2 ? 0 : 2;
    }
    const std::filesystem::path root = argv[1];
    for (const auto& [relative, text] : contentgen::GenerateAll()) {
        const auto file = root / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) {
            std::cerr << "ringshot_contentgen: cannot write " << file << "\n";
            return 1;
        }
    }
    return 0;
}

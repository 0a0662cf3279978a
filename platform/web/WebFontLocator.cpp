// The web build's font lookup: no fontconfig in a browser, so the page packs the faces the
// game asks for under /fonts (see cmake/Web.cmake) and this names them by family and style.

#include "platform/render/FontLocator.h"

#include <algorithm>
#include <filesystem>

namespace engine {

std::optional<std::string> FontLocator::Find(const std::string& family, const std::string& style) {
    std::string stem = family;
    stem.erase(std::remove(stem.begin(), stem.end(), ' '), stem.end());
    for (const char* extension : {".otf", ".ttf"}) {
        const std::string path = "/fonts/" + stem + "-" + style + extension;
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error)) return path;
    }
    return std::nullopt;
}

}  // namespace engine

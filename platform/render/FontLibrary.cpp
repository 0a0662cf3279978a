/*
 * Finds and loads a regular and a bold face that share one glyph atlas. Create walks the choices
 * in order, asks FontLocator for both files and passes them to FromFiles, collecting the reason
 * for each failure. Prebake and Measure work on the loaded pair and need both faces to be present.
 */
#include "platform/render/FontLibrary.h"

#include "platform/render/FontLocator.h"
#include "platform/render/TextLayout.h"

namespace engine {

std::vector<FontChoice> FontLibrary::DefaultChoices() {
    return {
        {"Dosis", "SemiBold", "ExtraBold", "fonts-dosis"},
        {"DejaVu Sans", "Book", "Bold", "fonts-dejavu-core"},
    };
}

std::unique_ptr<FontLibrary> FontLibrary::Create(const std::vector<FontChoice>& choices, std::string* error) {
    std::string tried;
    for (const FontChoice& choice : choices) {
        const auto regular = FontLocator::Find(choice.family, choice.regularStyle);
        const auto bold = FontLocator::Find(choice.family, choice.boldStyle);
        // Both weights are required; a family with only one of them is passed over.
        if (!regular || !bold) {
            tried += (tried.empty() ? "" : ", ") + choice.family + " (" + choice.package + ")";
            continue;
        }
        std::string loadError;
        // A file that is found but cannot be loaded only adds its message to the list, and the
        // next family is tried.
        auto library = FromFiles(*regular, *bold, &loadError);
        if (library) {
            // Replaces the regular file's path, which FromFiles sets as the family name.
            library->family_ = choice.family;
            return library;
        }
        tried += (tried.empty() ? "" : ", ") + choice.family + " (" + loadError + ")";
    }
    if (error)
        *error = "no usable font found; tried " + (tried.empty() ? std::string("nothing") : tried) +
                 "; install one of these Debian packages";
    return nullptr;
}

std::unique_ptr<FontLibrary> FontLibrary::FromFiles(const std::string& regularPath,
                                                    const std::string& boldPath, std::string* error) {
    std::unique_ptr<FontLibrary> library(new FontLibrary());
    library->regular_ = FontFace::Load(regularPath, error);
    if (!library->regular_) return nullptr;
    library->bold_ = FontFace::Load(boldPath, error);
    if (!library->bold_) return nullptr;
    library->family_ = regularPath;
    return library;
}

void FontLibrary::Prebake() {
    // Covers 0x20 to 0x7E, 95 characters in each weight.
    for (char32_t c = 0x20; c < 0x7F; ++c) {
        regular_->Get(c, atlas_);
        bold_->Get(c, atlas_);
    }
}

glm::vec2 FontLibrary::Measure(std::string_view text, float size, bool bold) {
    TextLayout layout;
    TextStyle style;
    style.size = size;
    style.bold = bold;
    return layout.Measure(Face(bold), atlas_, text, style, 0.0f);
}

}  // namespace engine

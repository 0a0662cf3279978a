/*
 * Asks fontconfig for the best match to a family and style, and returns its file path only if the
 * match really has those names. Each call loads its own configuration and releases it before
 * returning, so repeated lookups repeat that work.
 */
#include "platform/render/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <strings.h>

namespace engine {

std::optional<std::string> FontLocator::Find(const std::string& family, const std::string& style) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return std::nullopt;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // An empty style is left out of the pattern and accepts any style the match has.
    if (!style.empty())
        FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(style.c_str()));
    // fontconfig expects both substitution steps to be done on the pattern before FcFontMatch.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    std::optional<std::string> path;
    if (match) {
        FcChar8* file = nullptr;
        FcChar8* matchedFamily = nullptr;
        FcChar8* matchedStyle = nullptr;
        // fontconfig always offers something; only the family and style asked for will do.
        const bool familyOk = FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
                              strcasecmp(reinterpret_cast<const char*>(matchedFamily), family.c_str()) == 0;
        const bool styleOk =
            style.empty() || (FcPatternGetString(match, FC_STYLE, 0, &matchedStyle) == FcResultMatch &&
                              strcasecmp(reinterpret_cast<const char*>(matchedStyle), style.c_str()) == 0);
        // The file name belongs to the match, so it is copied into path before the match is
        // destroyed.
        if (familyOk && styleOk && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
            path = reinterpret_cast<const char*>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return path;
}

}  // namespace engine

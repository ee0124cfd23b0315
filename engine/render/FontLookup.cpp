/*
 * Asks fontconfig for the best match to a family name, using a configuration loaded for this call
 * and released before returning.
 */
#include "engine/render/FontLookup.h"

#include <fontconfig/fontconfig.h>

namespace engine {

std::string FindFontFile(const std::string& family, std::string& whyNot) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) {
        whyNot = "fontconfig has no configuration";
        return {};
    }
    std::string file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (pattern && FcConfigSubstitute(config, pattern, FcMatchPattern)) {
        // The configuration's substitutions and these defaults must both be applied before
        // FcFontMatch.
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
            // The string belongs to the match, so it is copied before the match is destroyed.
            FcChar8* path = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
                file = reinterpret_cast<const char*>(path);
            FcPatternDestroy(match);
        }
    }
    if (pattern) FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    // On success whyNot is left untouched.
    if (file.empty()) whyNot = "fontconfig finds no font for '" + family + "'";
    return file;
}

}  // namespace engine

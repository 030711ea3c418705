#include "app/FontFile.h"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <string_view>

#include "engine/Files.h"

namespace velmor::app {

namespace {

#ifdef __EMSCRIPTEN__
std::string ThroughFontconfig() {
    // The page bundles the font at kFallback: there is no fontconfig in a browser.
    return {};
}
#else
constexpr std::string_view kFamily = "DejaVu Sans";

std::string ThroughFontconfig() {
    // A configuration of its own, destroyed after the one look-up: nothing of fontconfig
    // stays allocated for the rest of the run.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) {
        return {};
    }
    std::string found;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(std::string(kFamily).c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // The nearest font there is, which is another family when DejaVu Sans is not installed.
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
        FcChar8* family = nullptr;
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
            FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            reinterpret_cast<const char*>(family) == kFamily) {
            found = reinterpret_cast<const char*>(file);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return found;
}
#endif

}  // namespace

std::string FontFile::Find() {
    std::string file = ThroughFontconfig();
    if (!file.empty() && engine::Files::Exists(file)) {
        return file;
    }
    return engine::Files::Exists(kFallback) ? kFallback : std::string();
}

}  // namespace velmor::app

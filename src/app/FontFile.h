#pragma once

#include <string>

namespace velmor::app {

// The file of the font the game's text is drawn in: DejaVu Sans, which has every glyph the
// game shows (the card suits and arrows too).
class FontFile {
  public:
    // Where Debian's fonts-dejavu-core puts it: taken when fontconfig does not find it.
    static constexpr const char* kFallback = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // The regular DejaVu Sans as fontconfig finds it, else kFallback when that file is
    // there, else empty. Another family fontconfig offers instead is not taken: it may lack
    // the game's glyphs.
    static std::string Find();
};

}  // namespace velmor::app

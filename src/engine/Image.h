#pragma once

#include "engine/Color.h"
#include "engine/Widget.h"

namespace velmor::engine {

// A tinted picture: the picture index names one of the pictures the screen layout gives
// the image (a house, a card, an icon); -1 is a plain coloured area.
class Image : public Widget {
  public:
    Color color;
    int picture = -1;
};

}  // namespace velmor::engine

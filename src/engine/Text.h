#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/Widget.h"

namespace velmor::engine {

// A text label.
class Text : public Widget {
  public:
    std::string text;
    Color color;
};

}  // namespace velmor::engine

#pragma once

#include "engine/Widget.h"

namespace velmor::engine {

// A group of widgets shown or hidden together (an overlay, a window, a tab's container).
class Panel : public Widget {};

}  // namespace velmor::engine

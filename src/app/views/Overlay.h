#pragma once

#include "app/views/View.h"

namespace velmor::app {

// A banner or prompt drawn over every screen while it is up.
class Overlay : public View {
  public:
    virtual bool Up() const = 0;
    // Whether the screen under it takes no taps while it is up.
    virtual bool Blocks() const { return true; }
};

}  // namespace velmor::app

#pragma once

#include "app/views/View.h"

namespace velmor::app {

// Above every screen, the menu's and the game's alike, for as long as it holds: the
// player must know at once that what they do is not being kept, and why.
class NotKeptView : public View {
  public:
    void Draw() override;
};

}  // namespace velmor::app

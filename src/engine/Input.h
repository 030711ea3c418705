#pragma once

#include "engine/Context.h"

namespace velmor::engine {

// Key presses of the current frame that the screens react to, kept by the game context. The app
// sets them as its events come in and clears them once every component has had its frame.
class Input {
  public:
    // The back key (Escape on a desktop) went down in this frame.
    static bool BackKeyDown() { return Context::Active().backKeyDown; }
    static void SetBackKeyDown(bool down) { Context::Active().backKeyDown = down; }
    static void EndFrame() { Context::Active().backKeyDown = false; }
};

}  // namespace velmor::engine

#pragma once

namespace velmor::engine {

// Key presses of the current frame that the screens react to. The app sets them as its
// events come in and clears them once every component has had its frame.
class Input {
  public:
    // The back key (Escape on a desktop) went down in this frame.
    static bool BackKeyDown() { return backKeyDown_; }
    static void SetBackKeyDown(bool down) { backKeyDown_ = down; }
    static void EndFrame() { backKeyDown_ = false; }

  private:
    static inline bool backKeyDown_ = false;
};

}  // namespace velmor::engine

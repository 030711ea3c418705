#pragma once

#include <imgui.h>

#include <string>

namespace velmor::app {

// The player's moves of one frame on the game's tabs: each move's button, dimmed while it
// would do nothing, and why the one pressed did nothing, for the news to tell.
class Moves {
  public:
    // A button of a move: dimmed while `refusal` says why it would do nothing, which a
    // press then tells. True when pressed.
    bool Button(const std::string& label, const std::string& refusal, ImVec2 size = {0, 0});
    // Why the move pressed this frame did nothing, when it did nothing.
    const std::string& Refusal() const { return refusal_; }
    // A new frame's moves begin.
    void Clear() { refusal_.clear(); }

  private:
    std::string refusal_;
};

}  // namespace velmor::app

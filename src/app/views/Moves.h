#pragma once

#include <imgui.h>

#include <optional>
#include <string>
#include <vector>

#include "control/ActionResult.h"
#include "control/PlayerAction.h"

namespace velmor::app {

class Components;

// The player's moves of one frame on the game's tabs: each move's button, dimmed while its
// check says it would do nothing, and what each move made did, as its result says, for the
// news to tell.
class Moves {
  public:
    explicit Moves(Components& c);

    // A button of a move: dimmed while the move's check finds a reason it would do nothing,
    // which the move's result then tells. True when pressed.
    bool Button(const std::string& label, const PlayerAction& move, ImVec2 size = {0, 0});
    // A move the window makes itself, rather than a screen.
    void Made(ActionResult result) { made_ = std::move(result); }
    // What the moves made since the last call did, each once: the screens keep their last
    // move's result until it is taken here.
    std::vector<ActionResult> Take();

  private:
    // Where each screen keeps its last move's result. The held buttons of the management
    // are told at their release instead, as one move.
    std::vector<std::optional<ActionResult>*> lasts_;
    std::optional<ActionResult> made_;
};

}  // namespace velmor::app

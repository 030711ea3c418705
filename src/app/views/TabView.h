#pragma once

#include <imgui.h>

#include <string>
#include <utility>
#include <vector>

#include "app/views/Moves.h"
#include "app/views/View.h"
#include "engine/Component.h"

namespace velmor::app {

// One tab of the game screen. Its moves are made through the game screen's Moves, which
// tells them once the tab is drawn.
class TabView : public View {
  public:
    explicit TabView(Moves& moves) : moves_(moves) {}

    // The screens the tab shows, in the order they are shown; with `shownByHand` also those
    // the player may have opened on it (the company's management, the office's panel).
    virtual std::vector<engine::Component*> Screens(bool shownByHand) const = 0;

  protected:
    bool MoveButton(const std::string& label, const PlayerAction& move, ImVec2 size = {0, 0}) {
        return moves_.Button(label, move, size);
    }
    // A move the tab makes itself, told with the screens' moves.
    void Made(ActionResult result) { moves_.Made(std::move(result)); }

  private:
    Moves& moves_;
};

}  // namespace velmor::app

#pragma once

#include <string>

#include "app/Components.h"
#include "app/views/TabView.h"

namespace velmor::app {

// The cards tab: the two cards, the stakes, higher or lower, and what the last guess did.
class CardsView : public TabView {
  public:
    CardsView(Moves& moves, Components& c) : TabView(moves), casino_(c.casino.get()) {}

    void Draw() override;
    std::vector<engine::Component*> Screens(bool) const override { return {casino_}; }

  private:
    Casino* casino_;
    // The last guess's outcome at the cards, as the player was told it.
    std::string cardResult_;
};

}  // namespace velmor::app

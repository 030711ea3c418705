#pragma once

namespace velmor::app {

// One screen of the window, or one tab of the game's: it lays out the widgets of the
// components it was given through Ui and turns presses into their handlers. It holds no
// game state.
class View {
  public:
    virtual ~View() = default;

    virtual void Draw() = 0;
    // The window turns to this screen, or away from it.
    virtual void Enter() {}
    virtual void Leave() {}
};

}  // namespace velmor::app

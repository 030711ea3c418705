#pragma once

#include "app/views/Overlay.h"
#include "app/views/Shell.h"
#include "engine/Button.h"

namespace velmor::app {

// "New game" pressed over a saved game in progress: asked before it is replaced.
class ConfirmNewGameView : public Overlay {
  public:
    ConfirmNewGameView(Shell& shell, engine::Button& back) : shell_(shell), backButton_(&back) {}

    // Puts the question; the back key keeps the saved game and stays on the menu.
    void Ask();
    bool Up() const override { return confirmNewGame_; }
    void Draw() override;

  private:
    Shell& shell_;
    engine::Button* backButton_;
    bool confirmNewGame_ = false;
};

}  // namespace velmor::app

#pragma once

#include <optional>

#include "app/Components.h"
#include "app/views/Overlay.h"
#include "app/views/Shell.h"
#include "screens/GameOverSummary.h"

namespace velmor::app {

// The ended game's figures over the whole window. The game that ended is kept for it
// before the next one replaces it; its button and the back key close it, on to the menu.
class GameOverView : public Overlay {
  public:
    GameOverView(Shell& shell, Components& c);

    bool Up() const override { return controller_->gameOverScreen.IsShown(); }
    void Draw() override;

  private:
    // The game-over screen closed, by its button or the back key: on to the menu.
    void Close();

    Shell& shell_;
    GameHandler* controller_;
    ReviewPrompt* review_;
    engine::Button* backButton_;
    // The game that has just ended, as the game-over screen tells of it.
    std::optional<GameOverSummary> ended_;
};

}  // namespace velmor::app

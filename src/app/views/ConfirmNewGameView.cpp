/*
 * Draws a question while one flag is up: Ask raises it, and either button or the back key lowers
 * it before changing the screen or resuming the game.
 */
#include "app/views/ConfirmNewGameView.h"

#include "app/Ui.h"
#include "app/views/Layout.h"

namespace velmor::app {

using Screen = Shell::Screen;

void ConfirmNewGameView::Ask() {
    confirmNewGame_ = true;
    // The back key keeps the saved game and stays on the menu.
    backButton_->AddClickHandler([this] {
        confirmNewGame_ = false;
        shell_.Go(Screen::Menu);
    });
}

void ConfirmNewGameView::Draw() {
    if (!confirmNewGame_ || !BeginOverlay("New game?")) {
        return;
    }
    Ui::Text("Start a new game? The saved game in progress will be replaced.");
    if (Ui::Button("Start new game##confirm-new")) {
        confirmNewGame_ = false;
        shell_.Go(Screen::NewGame);
    }
    Ui::SameLineIfFits("Keep playing");
    if (Ui::Button("Keep playing##keep-playing")) {
        confirmNewGame_ = false;
        shell_.ResumeGame();
    }
    // Reached after a tap too, since a window begun by BeginOverlay needs its End in the same
    // frame.
    ImGui::End();
}

}  // namespace velmor::app

#pragma once

#include "app/views/ConfirmNewGameView.h"
#include "app/views/Shell.h"
#include "app/views/View.h"

namespace velmor::app {

// The menu: resume, a new game, the prestige upgrades, the profile, help, the size of
// everything and quit.
class MenuView : public View {
  public:
    MenuView(Shell& shell, ConfirmNewGameView& confirm) : shell_(shell), confirm_(&confirm) {}

    void Draw() override;

  private:
    void DrawUiScale();

    Shell& shell_;
    ConfirmNewGameView* confirm_;
};

}  // namespace velmor::app

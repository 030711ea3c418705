#pragma once

#include "app/views/Shell.h"
#include "app/views/View.h"
#include "engine/Button.h"

namespace velmor::app {

// The help page of the menu: the goal, the eliminations and the gentle first games, what
// each difficulty brings, each screen, the speeds and the keys.
class HelpView : public View {
  public:
    HelpView(Shell& shell, engine::Button& back) : shell_(shell), backButton_(&back) {}

    void Draw() override;
    void Enter() override;

  private:
    Shell& shell_;
    engine::Button* backButton_;
};

}  // namespace velmor::app

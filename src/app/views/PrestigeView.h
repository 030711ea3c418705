#pragma once

#include "app/Components.h"
#include "app/views/Shell.h"
#include "app/views/View.h"

namespace velmor::app {

// The prestige upgrades: each kind's level and the cost of the next, and its button.
class PrestigeView : public View {
  public:
    PrestigeView(Shell& shell, Components& c)
        : shell_(shell), prestige_(c.prestige.get()), backButton_(&c.backButton) {}

    void Draw() override;
    void Enter() override;
    void Leave() override;

  private:
    Shell& shell_;
    PrestigeUI* prestige_;
    engine::Button* backButton_;
};

}  // namespace velmor::app

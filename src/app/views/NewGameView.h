/*
 * Declares the page that starts a new game. It owns none of the components it works with: the
 * constructor takes their addresses once, so the Components object must outlive the view and must
 * not replace them meanwhile.
 */
#pragma once

#include "app/Components.h"
#include "app/views/Shell.h"
#include "app/views/View.h"

namespace velmor::app {

// The new game's page: the difficulty, what it brings, and Start.
class NewGameView : public View {
  public:
    NewGameView(Shell& shell, Components& c)
        : shell_(shell),
          controller_(c.controller.get()),
          ads_(c.ads.get()),
          difficulty_(&c.difficulty),
          disclaimer_(&c.disclaimer),
          disclaimerText_(&c.disclaimerText),
          settings_(c.settings.get()),
          difficultyChanged_(c.difficultyChanged.get()),
          backButton_(&c.backButton) {}

    void Draw() override;
    void Enter() override;
    void Leave() override;

  private:
    Shell& shell_;
    GameHandler* controller_;
    Ads* ads_;
    engine::Dropdown* difficulty_;
    // The disclaimer is only read here; its panel decides whether the text is drawn.
    const engine::Panel* disclaimer_;
    const engine::Text* disclaimerText_;
    GameSettings* settings_;
    OnDifficultyChanged* difficultyChanged_;
    engine::Button* backButton_;
};

}  // namespace velmor::app

#pragma once

#include "app/Components.h"
#include "app/views/Shell.h"
#include "app/views/StandingView.h"
#include "app/views/View.h"

namespace velmor::app {

// The heads-up display: the controller's figures on the market's colour, the standing
// under them, then play or pause, the speeds, the size, the video and the way back to the
// menu.
class HudView : public View {
  public:
    HudView(Shell& shell, Components& c)
        : shell_(shell),
          controller_(c.controller.get()),
          ads_(c.ads.get()),
          pauseIcon_(&c.pauseIcon),
          playButton_(&c.playButton),
          backButton_(&c.backButton),
          standing_(*c.survival, *c.news) {}

    void Draw() override;

  private:
    void DrawSpeed();

    Shell& shell_;
    GameHandler* controller_;
    Ads* ads_;
    const engine::Image* pauseIcon_;
    const engine::Button* playButton_;
    const engine::Button* backButton_;
    StandingView standing_;
};

}  // namespace velmor::app

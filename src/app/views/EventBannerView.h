#pragma once

#include "app/views/Overlay.h"
#include "screens/RandomEvent.h"

namespace velmor::app {

// A random event's banner: what happened and what it did to the cash, until Continue.
class EventBannerView : public Overlay {
  public:
    explicit EventBannerView(RandomEvent& banner) : eventBanner_(&banner) {}

    bool Up() const override { return eventBanner_->randomEventScreen.IsShown(); }
    void Draw() override;

  private:
    RandomEvent* eventBanner_;
};

}  // namespace velmor::app

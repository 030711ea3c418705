#pragma once

#include "app/views/View.h"
#include "engine/Image.h"
#include "engine/Panel.h"
#include "engine/Slider.h"

namespace velmor::app {

// The loading bar at start-up, over the whole window while its panel is shown.
class LoadingView : public View {
  public:
    LoadingView(const engine::Panel& panel, const engine::Slider& slider,
                const engine::Image& colour)
        : loadingPanel_(&panel), loadingSlider_(&slider), loadingColour_(&colour) {}

    bool Up() const { return loadingPanel_->IsShown(); }
    void Draw() override;

  private:
    const engine::Panel* loadingPanel_;
    const engine::Slider* loadingSlider_;
    const engine::Image* loadingColour_;
};

}  // namespace velmor::app

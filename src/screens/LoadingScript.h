#pragma once

#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Panel.h"
#include "engine/Slider.h"

namespace velmor {

// The loading bar shown at start-up: it fills one step every 0.05 s, turning from red
// through yellow to green, and closes its panel once it is full.
class LoadingScript : public engine::Component {
  public:
    engine::Panel* panel = nullptr;
    engine::Slider* slider = nullptr;
    engine::Image* SliderColor = nullptr;
    int progress = 0;

    void Loading();
    void UpdateSliderColor();

  protected:
    void Wake() override;
    void Start() override;
    void EveryFrame() override;
};

}  // namespace velmor

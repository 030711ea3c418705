#pragma once

#include "engine/Component.h"
#include "engine/Image.h"

namespace velmor {

// Fades out the object it sits on (a banner, say): each time the object is shown it
// starts at alpha 0.9, waits 3 s and then loses 0.1 every 0.05 s until it is hidden.
class FadeOut : public engine::Component {
  public:
    // The image of the object this sits on, set by the screen layout.
    void SetObjectImage(engine::Image* objectImage) { objectImage_ = objectImage; }
    // The object this sits on, hidden with the fade once it has faded out.
    void SetObject(engine::Component* object) { object_ = object; }

    void Fade();

  protected:
    void OnShow() override;

  private:
    engine::Image* objectImage_ = nullptr;
    engine::Component* object_ = nullptr;
    engine::Image* image = nullptr;
};

}  // namespace velmor

#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Context.h"
#include "engine/Panel.h"
#include "engine/Text.h"

namespace velmor {

// The banner of a random event: the sentence and the amount, green for a gain and red
// for a loss. Showing it pauses the game; the control that dismisses it hides the panel
// and resumes play.
class RandomEvent : public engine::Component {
  public:
    static constexpr engine::InstanceOf<RandomEvent> instance{};

    ~RandomEvent() override;

    engine::Panel randomEventScreen;
    engine::Text Event;
    engine::Text MoneyLabel;
    engine::Text MoneyValue;

    // Shows the banner and pauses the game. Without a banner the event passes unseen.
    static void Start(bool good, const std::string& eventt, const std::string& amount);
    // The banner's button: hides it and plays on.
    void Dismiss();

  protected:
    void Wake() override;
    void Start() override;
};

}  // namespace velmor

#pragma once

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Context.h"
#include "engine/Image.h"

namespace velmor {

// The play/pause toggle of the main screen. `play` is the icon shown while paused, `pause`
// the one shown while the clock runs. It tells only of its own pause: a random event's
// banner stops the clock without this button knowing.
class PlayPause : public engine::Component {
  public:
    static constexpr engine::InstanceOf<PlayPause> instance{};

    // Set by the screen layout: the button on this object and its two icons.
    engine::Button* button = nullptr;
    engine::Image* play = nullptr;
    engine::Image* pause = nullptr;

    ~PlayPause() override;

    void OnClick();
    void Play();
    void Pause();
    // Whether the current toggle is paused; false when there is none.
    static bool IsPaused();

  protected:
    void Start() override;

  private:
    bool paused = false;
};

}  // namespace velmor

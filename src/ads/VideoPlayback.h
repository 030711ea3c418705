#pragma once

#include "engine/Component.h"

namespace velmor {

// The rewarded video as it plays on the game's own advertising service: once opened it
// runs for kSeconds and then counts as watched to the end, which earns its reward; closed
// earlier, it earns nothing. It listens beside the ads' own handlers and changes none.
class VideoPlayback : public engine::Component {
  public:
    static constexpr double kSeconds = 5.0;

    ~VideoPlayback() override;

    // How long the video showing has played; 0 while none shows.
    double Played() const;
    // The share of the video played, from 0 to 1.
    float Progress() const;

  protected:
    void Wake() override;

  private:
    void Opened();
    void Closed();

    double openedAt_ = 0;
};

}  // namespace velmor

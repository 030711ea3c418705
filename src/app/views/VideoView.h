#pragma once

#include "ads/VideoPlayback.h"
#include "app/views/Overlay.h"

namespace velmor::app {

// The rewarded video while it plays: the clip, how far it has got, what it offers, and
// Close.
class VideoView : public Overlay {
  public:
    explicit VideoView(const VideoPlayback& playback) : videoPlayback_(&playback) {}

    bool Up() const override;
    void Draw() override;

  private:
    const VideoPlayback* videoPlayback_;
};

}  // namespace velmor::app

/*
 * Listens to the rewarded video's opening and closing events to pause a running game for the
 * length of the video and resume it afterwards.
 */
#include "control/VideoPause.h"

#include "control/GameHandler.h"
#include "engine/AdService.h"

namespace velmor {

using engine::AdService;

VideoPause::VideoPause(GameHandler& controller) : controller_(controller) {
    auto& video = AdService::Video();
    video.OnAdOpening.Add(this, [this](const void*, const auto&) { Opened(); });
    video.OnAdClosed.Add(this, [this](const void*, const auto&) { Closed(); });
}

VideoPause::~VideoPause() {
    auto& video = AdService::Video();
    video.OnAdOpening.Remove(this);
    video.OnAdClosed.Remove(this);
}

void VideoPause::Opened() {
    // A game already stopped leaves this false, so closing the video won't start it.
    resume_ = GameSession::Active().playing;
    if (resume_) {
        controller_.Pause();
    }
}

void VideoPause::Closed() {
    if (resume_) {
        resume_ = false;
        controller_.Resume();
    }
}

}  // namespace velmor

/*
 * Times a rewarded video on the main scheduler. Opening notes the time and schedules the call that
 * completes the video; closing cancels it. The position shown is computed from the noted time
 * whenever asked.
 */
#include "ads/VideoPlayback.h"

#include <algorithm>

#include "engine/AdService.h"
#include "engine/Scheduler.h"

namespace velmor {

using engine::AdService;

VideoPlayback::~VideoPlayback() {
    auto& video = AdService::Video();
    video.OnAdOpening.Remove(this);
    video.OnAdClosed.Remove(this);
}

void VideoPlayback::Wake() {
    auto& video = AdService::Video();
    video.OnAdOpening.Add(this, [this](const void*, const auto&) { Opened(); });
    video.OnAdClosed.Add(this, [this](const void*, const auto&) { Closed(); });
}

void VideoPlayback::Opened() {
    openedAt_ = engine::Scheduler::Main().Now();
    // A call left from an earlier opening would end this video too soon.
    CancelInvoke();
    Invoke(kSeconds, [] {
        auto& video = AdService::Video();
        if (video.GetState() == AdService::RewardedVideo::State::Showing) {
            video.WatchToEnd();
        }
    });
}

void VideoPlayback::Closed() {
    // A video closed early must not be taken as watched when its time would have run out.
    CancelInvoke();
}

double VideoPlayback::Played() const {
    if (AdService::Video().GetState() != AdService::RewardedVideo::State::Showing) {
        return 0;
    }
    // Opened at 10 s, it gives 2 at 12 s, a progress of 0.4; at 16 s it is held at 5.
    return std::clamp(engine::Scheduler::Main().Now() - openedAt_, 0.0, kSeconds);
}

float VideoPlayback::Progress() const {
    return static_cast<float>(Played() / kSeconds);
}

}  // namespace velmor

/*
 * Simulates a rewarded video as a small state machine, driven by scheduler time and by its caller.
 * Loading becomes loaded after a delay, only a loaded video can be shown, and closing returns it
 * to not loaded. A call that doesn't fit the current state does nothing.
 */
#include "engine/AdService.h"

#include "engine/Scheduler.h"

namespace velmor::engine {

void AdService::Initialize(const std::string& applicationId) {
    initialized_ = true;
    initializedWith_ = applicationId;
}

namespace {

// The one rewarded-video object the service provides to a game context.
struct OneVideo {
    AdService::RewardedVideo video;
};

}  // namespace

AdService::RewardedVideo& AdService::Video() {
    return Context::Active().Held<OneVideo>().video;
}

void AdService::Reset() {
    Video().Reset();
    Context::Active().Held<Settings>() = Settings{};
}

void AdService::RewardedVideo::LoadAd(const Request& /*request*/, const std::string& unitId) {
    if (state_ != State::NotLoaded) {
        return;
    }
    state_ = State::Loading;
    unitId_ = unitId;
    // The timed call is keyed by this object, so Reset can cancel a load in progress. Whether the
    // load fails is read when the delay ends, not when it starts.
    Scheduler::Main().Once(this, loadDelaySeconds, [this] {
        if (state_ != State::Loading) {
            return;
        }
        if (failLoads) {
            state_ = State::NotLoaded;
            OnAdFailedToLoad.Raise(this, EventArgs{"No fill"});
            return;
        }
        state_ = State::Loaded;
        OnAdLoaded.Raise(this, EventArgs{});
    });
}

void AdService::RewardedVideo::Show() {
    if (state_ != State::Loaded) {
        return;
    }
    state_ = State::Showing;
    OnAdOpening.Raise(this, EventArgs{});
    OnAdStarted.Raise(this, EventArgs{});
}

void AdService::RewardedVideo::WatchToEnd() {
    if (state_ != State::Showing) {
        return;
    }
    // The state is still Showing here, so a LoadAd from a reward handler does nothing; the closed
    // event is the first chance to ask again.
    OnAdRewarded.Raise(this, Reward{"coins", 1});
    Close();
}

void AdService::RewardedVideo::CloseEarly() {
    if (state_ == State::Showing) {
        Close();
    }
}

void AdService::RewardedVideo::LeaveApplication() {
    if (state_ == State::Showing) {
        OnAdLeftApplication.Raise(this, EventArgs{});
    }
}

void AdService::RewardedVideo::Close() {
    // Not loaded before the handlers hear of it, so that they can ask for the next one.
    state_ = State::NotLoaded;
    OnAdClosed.Raise(this, EventArgs{});
}

void AdService::RewardedVideo::Reset() {
    Scheduler::Main().CancelAll(this);
    state_ = State::NotLoaded;
    unitId_.clear();
    for (auto* event : {&OnAdLoaded, &OnAdFailedToLoad, &OnAdOpening, &OnAdStarted, &OnAdClosed,
                        &OnAdLeftApplication}) {
        event->Clear();
    }
    // Cleared apart because its Reward arguments make it a different type from the events in the
    // loop.
    OnAdRewarded.Clear();
}

}  // namespace velmor::engine

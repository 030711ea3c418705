/*
 * Ties the service's rewarded video to the game's own actions. Wake subscribes the handlers and
 * Start then requests the first video, in that order, because the request goes through the pointer
 * Wake sets. Each close requests another. Button presses and earned rewards both go through
 * PlayerActions and leave their result in the same field, so the later one replaces the earlier.
 */
#include "ads/Ads.h"

#include "control/GameHandler.h"
#include "control/PlayerActions.h"

namespace velmor {

using engine::AdService;

Ads::~Ads() {
    // The pointer stays null until Wake, so an object that never woke has nothing to unsubscribe.
    // The callbacks capture this and must not outlive it.
    if (AD_REWARDED_VIDEO != nullptr) {
        AD_REWARDED_VIDEO->OnAdLoaded.Remove(this);
        AD_REWARDED_VIDEO->OnAdFailedToLoad.Remove(this);
        AD_REWARDED_VIDEO->OnAdOpening.Remove(this);
        AD_REWARDED_VIDEO->OnAdStarted.Remove(this);
        AD_REWARDED_VIDEO->OnAdRewarded.Remove(this);
        AD_REWARDED_VIDEO->OnAdClosed.Remove(this);
        AD_REWARDED_VIDEO->OnAdLeftApplication.Remove(this);
    }
    // A later Ads may have taken the instance over in its own Wake; it is then left in place.
    if (instance == this) {
        instance = nullptr;
    }
}

void Ads::Wake() {
    AdService::Initialize(AdService::applicationId);
    instance = this;
    AD_REWARDED_VIDEO = &AdService::Video();
    auto& video = *AD_REWARDED_VIDEO;
    video.OnAdLoaded.Add(
        this, [this](const void* s, const auto& a) { HandleRewardBasedVideoLoaded(s, a); });
    video.OnAdFailedToLoad.Add(
        this, [this](const void* s, const auto& a) { HandleRewardBasedVideoFailedToLoad(s, a); });
    video.OnAdOpening.Add(
        this, [this](const void* s, const auto& a) { HandleRewardBasedVideoOpened(s, a); });
    video.OnAdStarted.Add(
        this, [this](const void* s, const auto& a) { HandleRewardBasedVideoStarted(s, a); });
    video.OnAdRewarded.Add(
        this, [this](const void* s, const auto& r) { HandleRewardBasedVideoRewarded(s, r); });
    video.OnAdClosed.Add(
        this, [this](const void* s, const auto& a) { HandleRewardBasedVideoClosed(s, a); });
    video.OnAdLeftApplication.Add(this, [this](const void* s, const auto& a) {
        HandleRewardBasedVideoLeftApplication(s, a);
    });
}

void Ads::Start() {
    RequestVideoAd();
}

std::string Ads::RewardOffer() {
    std::string offer = "Watch to the end for ";
    offer += std::to_string(kRewardMonths);
    offer += " months of revenue boost.";
    return offer;
}

void Ads::RequestVideoAd() {
    AD_REWARDED_VIDEO->LoadAd(AdService::Request::Default(), AdService::rewardedVideoUnitId);
}

void Ads::REWARDED_VIDEO() {
    // A loaded video is shown; without one, one is asked for, for a later press.
    last = PlayerActions().WatchVideo();
}

void Ads::AD_INTERSTITIAL() {
    GameSession::Active().start = true;
}

void Ads::HandleRewardBasedVideoLoaded(const void*, const AdService::EventArgs&) {}

void Ads::HandleRewardBasedVideoFailedToLoad(const void*, const AdService::EventArgs&) {}

void Ads::HandleRewardBasedVideoOpened(const void*, const AdService::EventArgs&) {}

void Ads::HandleRewardBasedVideoStarted(const void*, const AdService::EventArgs&) {}

void Ads::HandleRewardBasedVideoClosed(const void*, const AdService::EventArgs&) {
    // Runs without asking whether the reward was earned, so a video closed early is also followed
    // by a new request.
    RequestVideoAd();
}

// The service's reward argument is ignored: what the player gets is decided by VideoReward.
void Ads::HandleRewardBasedVideoRewarded(const void*, const AdService::Reward&) {
    last = PlayerActions().VideoReward();
}

void Ads::HandleRewardBasedVideoLeftApplication(const void*, const AdService::EventArgs&) {}

}  // namespace velmor

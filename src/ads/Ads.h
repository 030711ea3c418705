#pragma once

#include "engine/AdService.h"
#include "engine/Component.h"
#include "engine/Context.h"

namespace velmor {

// The rewarded videos: watching one to the end adds 120 months of revenue boost. It also
// carries the step that begins play, which lets the controller start the clock.
class Ads : public engine::Component {
  public:
    static constexpr engine::InstanceOf<Ads> instance{};

    ~Ads() override;

    engine::AdService::RewardedVideo* AD_REWARDED_VIDEO = nullptr;

    void RequestVideoAd();
    // The watch-a-video button: shows a loaded video, or asks for one for a later press.
    void REWARDED_VIDEO();
    // Begins play: the controller starts its clock on its next frame.
    void AD_INTERSTITIAL();

    void HandleRewardBasedVideoLoaded(const void* sender, const engine::AdService::EventArgs& args);
    void HandleRewardBasedVideoFailedToLoad(const void* sender,
                                            const engine::AdService::EventArgs& args);
    void HandleRewardBasedVideoOpened(const void* sender, const engine::AdService::EventArgs& args);
    void HandleRewardBasedVideoStarted(const void* sender,
                                       const engine::AdService::EventArgs& args);
    void HandleRewardBasedVideoClosed(const void* sender, const engine::AdService::EventArgs& args);
    void HandleRewardBasedVideoRewarded(const void* sender,
                                        const engine::AdService::Reward& reward);
    void HandleRewardBasedVideoLeftApplication(const void* sender,
                                               const engine::AdService::EventArgs& args);

  protected:
    void Wake() override;
    void Start() override;
};

}  // namespace velmor

#pragma once

#include <optional>
#include <string>

#include "control/ActionResult.h"
#include "control/PlayerActions.h"
#include "engine/AdService.h"
#include "engine/Component.h"
#include "engine/Context.h"

namespace velmor {

// The rewarded videos: watching one to the end adds kRewardMonths of revenue boost. It also
// carries the step that begins play, which lets the controller start the clock.
class Ads : public engine::Component {
  public:
    static constexpr engine::InstanceOf<Ads> instance{};
    // The months of revenue boost a video watched to the end adds.
    static constexpr int kRewardMonths = PlayerActions::kVideoMonths;

    // What a video offers, as the player reads it while it plays.
    static std::string RewardOffer();

    ~Ads() override;

    engine::AdService::RewardedVideo* AD_REWARDED_VIDEO = nullptr;
    // What the last press of the video button or the last reward did, for the window.
    std::optional<ActionResult> last;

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

// A rewarded video as it plays: its length, then the reward; closed early, nothing, and
// the next video has its whole length again. What the player is offered names the reward.
#include "ads/VideoPlayback.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/Ads.h"
#include "control/GameHandler.h"
#include "engine/AdService.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Scheduler.h"

namespace velmor {
namespace {

using engine::AdService;
using engine::Scheduler;
using State = AdService::RewardedVideo::State;

class VideoPlaybackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameSession::Active().FreshController();
        Scheduler::Main().Reset();
        engine::Preferences::UseMemoryOnly();
        AdService::Reset();
        handler = std::make_unique<GameHandler>();
        handler->Show();
        ads = std::make_unique<Ads>();
        ads->Show();
        playback = std::make_unique<VideoPlayback>();
        playback->Create();
        engine::Component::RunFrame();
    }
    void TearDown() override {
        playback.reset();
        ads.reset();
        handler.reset();
        AdService::Reset();
        GameSession::Active().FreshController();
        Scheduler::Main().Reset();
    }

    static void Advance(double seconds) { Scheduler::Main().Advance(seconds); }
    static AdService::RewardedVideo& video() { return AdService::Video(); }
    static int Months() { return GameSession::Active().BonusRevenueMonthsRemaining; }

    // A video loaded, then shown by the watch button.
    void Showing() {
        Advance(AdService::loadDelaySeconds);
        ASSERT_TRUE(video().IsLoaded());
        ads->REWARDED_VIDEO();
        ASSERT_EQ(video().GetState(), State::Showing);
    }

    std::unique_ptr<GameHandler> handler;
    std::unique_ptr<Ads> ads;
    std::unique_ptr<VideoPlayback> playback;
    engine::LogCapture quiet;
};

TEST_F(VideoPlaybackTest, AVideoPlaysItsLengthAndThenEarnsTheReward) {
    Showing();
    EXPECT_EQ(playback->Played(), 0);
    Advance(VideoPlayback::kSeconds / 2);
    EXPECT_FLOAT_EQ(playback->Progress(), 0.5f);
    Advance(VideoPlayback::kSeconds / 2 - 0.01);
    EXPECT_EQ(video().GetState(), State::Showing);
    EXPECT_EQ(Months(), 0);
    Advance(0.01);
    EXPECT_EQ(Months(), Ads::kRewardMonths);
    // Over: nothing plays, and the next video is on its way.
    EXPECT_EQ(playback->Played(), 0);
    EXPECT_EQ(video().GetState(), State::Loading);
}

TEST_F(VideoPlaybackTest, AVideoClosedEarlyEarnsNothingAndTheNextPlaysItsWholeLength) {
    Showing();
    Advance(1);
    video().CloseEarly();
    Showing();
    // Past the moment the first video would have ended, the second still plays.
    Advance(VideoPlayback::kSeconds - 1);
    EXPECT_EQ(video().GetState(), State::Showing);
    EXPECT_EQ(Months(), 0);
    EXPECT_LT(playback->Progress(), 1.0f);
    Advance(1);
    EXPECT_EQ(Months(), Ads::kRewardMonths);
}

TEST_F(VideoPlaybackTest, TheOfferNamesTheMonthsAWatchedVideoAdds) {
    GameSession::Active().BonusRevenueMonthsRemaining = 7;
    Showing();
    Advance(VideoPlayback::kSeconds);
    const int added = Months() - 7;
    EXPECT_EQ(Ads::RewardOffer(),
              "Watch to the end for " + std::to_string(added) + " months of revenue boost.");
}

}  // namespace
}  // namespace velmor

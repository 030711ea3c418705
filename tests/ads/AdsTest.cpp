// The ads controller: rewarded videos extend the revenue boost, and the step that begins
// play starts the controller's clock.
#include "ads/Ads.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "control/GameHandler.h"
#include "engine/AdService.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"

namespace velmor {
namespace {

using engine::AdService;
using engine::Scheduler;
using State = AdService::RewardedVideo::State;

// Shared setup for the ads controller and the game handler. Scheduler, preferences, ad service and
// random seed are put in a known state before either component exists, so nothing carries over
// from an earlier test. Time moves only when a test advances the scheduler, and frames run only
// when it asks for them.
class AdsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Scheduler::Main().Reset();
        engine::Preferences::UseMemoryOnly();
        AdService::Reset();
        engine::Random::Seed(5);
        handler = std::make_unique<GameHandler>();
        handler->Show();
        ads = std::make_unique<Ads>();
        ads->Show();
        // Counts videos that really open, so a test can tell a press that showed one from a press
        // that only asked for a load.
        AdService::Video().OnAdOpening.Add(this, [this](const void*, const auto&) { ++openings; });
    }
    void TearDown() override {
        // The reverse of the order in SetUp: the ads controller goes while the handler still
        // exists.
        ads.reset();
        handler.reset();
        AdService::Reset();
        Scheduler::Main().Reset();
    }

    static void LoadTime() { Scheduler::Main().Advance(AdService::loadDelaySeconds); }
    static AdService::RewardedVideo& video() { return AdService::Video(); }

    // The first frame starts the controller, which asks for a video.
    void LoadedVideo() {
        engine::Component::RunFrame();
        LoadTime();
        // A failed ASSERT here leaves only this helper, not the test that called it, so the test
        // would run on without a video.
        ASSERT_TRUE(video().IsLoaded());
    }

    std::unique_ptr<GameHandler> handler;
    std::unique_ptr<Ads> ads;
    int openings = 0;
    engine::LogCapture quiet;
};

TEST_F(AdsTest, CreationInitialisesTheServiceAndKeepsItsVideo) {
    EXPECT_EQ(Ads::instance, ads.get());
    EXPECT_TRUE(AdService::IsInitialized());
    EXPECT_EQ(AdService::InitializedWith(), AdService::applicationId);
    EXPECT_EQ(ads->AD_REWARDED_VIDEO, &video());
    // Creating the controller requests nothing yet; the load starts with the first frame.
    EXPECT_EQ(video().GetState(), State::NotLoaded);
    engine::Component::RunFrame();
    EXPECT_EQ(video().GetState(), State::Loading);
    EXPECT_EQ(video().UnitId(), AdService::rewardedVideoUnitId);
}

TEST_F(AdsTest, AWatchedVideoExtendsTheRevenueBoost) {
    struct Case {
        int before;
        int after;
    };
    // A full watch adds 120 months to what is left: 30 becomes 150. A count below zero is taken as
    // zero, so -1 gives 120 and not 119.
    const Case cases[] = {{0, 120}, {30, 150}, {-1, 120}};
    LoadedVideo();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        GameSession::Active().BonusRevenueMonthsRemaining = c.before;
        ads->REWARDED_VIDEO();
        video().WatchToEnd();
        EXPECT_EQ(GameSession::Active().BonusRevenueMonthsRemaining, c.after);
        EXPECT_EQ(handler->revenueBoostText.text,
                  "Revenue Boost (" + std::to_string(c.after) + " months left)");
        // The closed video asked for the next one.
        EXPECT_EQ(video().GetState(), State::Loading);
        // Finishes the load the closed video requested, so the next case's press finds a video
        // ready.
        LoadTime();
    }
    GameSession::Active().BonusRevenueMonthsRemaining = 0;
    ads->REWARDED_VIDEO();
    video().WatchToEnd();
    EXPECT_EQ(handler->revenueBoostText.text, "Revenue Boost (120 months left)");
}

TEST_F(AdsTest, WithoutTheControllerOnlyTheCounterMoves) {
    LoadedVideo();
    // Destroying the handler clears the session's Instance. The reward must then still reach the
    // counter, with no boost text to update.
    handler.reset();
    ASSERT_EQ(GameSession::Active().Instance, nullptr);
    ads->REWARDED_VIDEO();
    video().WatchToEnd();
    EXPECT_EQ(GameSession::Active().BonusRevenueMonthsRemaining, 120);
}

TEST_F(AdsTest, APressWithNothingLoadedOnlyStartsALoad) {
    // Makes the first frame's request fail, which leaves the video at NotLoaded. The switch goes
    // back before the press so that the load it starts can succeed.
    AdService::failLoads = true;
    engine::Component::RunFrame();
    LoadTime();
    ASSERT_EQ(video().GetState(), State::NotLoaded);
    AdService::failLoads = false;

    ads->REWARDED_VIDEO();
    EXPECT_EQ(video().GetState(), State::Loading);
    EXPECT_EQ(openings, 0);
    LoadTime();
    ads->REWARDED_VIDEO();
    EXPECT_EQ(openings, 1);
    EXPECT_EQ(video().GetState(), State::Showing);
    // The video is still showing, and opening it earns nothing.
    EXPECT_EQ(GameSession::Active().BonusRevenueMonthsRemaining, 0);
}

TEST_F(AdsTest, AVideoClosedEarlyGivesNothingButTheNextIsRequested) {
    LoadedVideo();
    // Starting from 30 shows both that no months are added and that the existing ones are not
    // lost.
    GameSession::Active().BonusRevenueMonthsRemaining = 30;
    ads->REWARDED_VIDEO();
    video().CloseEarly();
    EXPECT_EQ(GameSession::Active().BonusRevenueMonthsRemaining, 30);
    EXPECT_TRUE(handler->revenueBoostText.text.empty());
    EXPECT_EQ(video().GetState(), State::Loading);
    LoadTime();
    EXPECT_TRUE(video().IsLoaded());
}

TEST_F(AdsTest, BeginningPlayStartsTheClockOnTheNextFrame) {
    handler->NewGame();
    // Sets the start flag, which the next frame clears as it sets the game playing and the handler
    // invoking. No video opens on this path.
    ads->AD_INTERSTITIAL();
    EXPECT_TRUE(GameSession::Active().start);
    EXPECT_FALSE(handler->IsInvoking());
    engine::Component::RunFrame();
    EXPECT_FALSE(GameSession::Active().start);
    EXPECT_TRUE(GameSession::Active().playing);
    EXPECT_TRUE(handler->IsInvoking());
    EXPECT_EQ(openings, 0);
}

TEST_F(AdsTest, AGoneControllerHearsNoMore) {
    LoadedVideo();
    ads.reset();
    EXPECT_EQ(Ads::instance, nullptr);
    // The loaded video outlives the controller, so the test shows it directly. With the controller
    // gone, watching it earns no months and no next video is requested.
    video().Show();
    video().WatchToEnd();
    EXPECT_EQ(GameSession::Active().BonusRevenueMonthsRemaining, 0);
    EXPECT_EQ(video().GetState(), State::NotLoaded);
}

}  // namespace
}  // namespace velmor

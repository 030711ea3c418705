// A rewarded video and the game around it: the clock stops while the video plays and runs
// again when it closes, if it ran before; the boost the video earns outlives the program.
#include <gtest/gtest.h>

#include <memory>

#include "ads/Ads.h"
#include "control/GameHandler.h"
#include "control/VideoPause.h"
#include "engine/AdService.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "support/TempFolder.h"

namespace velmor {
namespace {

using engine::AdService;
using engine::Preferences;
using engine::Scheduler;

class RewardedVideoPlay : public ::testing::Test {
  protected:
    void SetUp() override {
        AdService::Reset();
        Scheduler::Main().Reset();
        Preferences::Use(data.Path() / "preferences.json");
        Preferences::SetInt("numAIs", 3);
        engine::Random::Seed(9);
        StartProgram();
    }
    void TearDown() override {
        StopProgram();
        AdService::Reset();
        Scheduler::Main().Reset();
    }

    // A fresh program on the same data, for the next case.
    void Restart() {
        StopProgram();
        AdService::Reset();
        StartProgram();
    }

    // The program's components as the window makes them.
    void StartProgram() {
        handler = std::make_unique<GameHandler>();
        handler->Show();
        ads = std::make_unique<Ads>();
        ads->Show();
        pause = std::make_unique<VideoPause>(*handler);
    }
    void StopProgram() {
        pause.reset();
        ads.reset();
        handler.reset();
        GameSession::Active().FreshController();
    }

    static int DaysPlayed() { return GameSession::Active().current->GetDate().DayOfYear() - 1; }
    static void Advance(double seconds) { Scheduler::Main().Advance(seconds); }
    static AdService::RewardedVideo& video() { return AdService::Video(); }

    // A game playing, with a video loaded for it.
    void PlayingWithAVideo() {
        handler->NewGame();
        ads->AD_INTERSTITIAL();
        engine::Component::RunFrame();
        Advance(AdService::loadDelaySeconds);
        ASSERT_TRUE(video().IsLoaded());
        ASSERT_TRUE(GameSession::Active().playing);
    }

    support::TempFolder data{"video"};
    std::unique_ptr<GameHandler> handler;
    std::unique_ptr<Ads> ads;
    std::unique_ptr<VideoPause> pause;
    engine::LogCapture quiet;
};

TEST_F(RewardedVideoPlay, TheGameWaitsWhileTheVideoPlays) {
    // The two ways a video ends: watched to the end or closed early.
    for (const auto close :
         {&AdService::RewardedVideo::WatchToEnd, &AdService::RewardedVideo::CloseEarly}) {
        Restart();
        PlayingWithAVideo();
        const int before = DaysPlayed();
        ads->REWARDED_VIDEO();
        ASSERT_EQ(video().GetState(), AdService::RewardedVideo::State::Showing);
        EXPECT_FALSE(GameSession::Active().playing);
        Advance(10);
        EXPECT_EQ(DaysPlayed(), before);
        (video().*close)();
        // Play goes on at once, at its pace.
        EXPECT_TRUE(GameSession::Active().playing);
        Advance(0);
        EXPECT_EQ(DaysPlayed(), before + 1);
        Advance(0.205 * 4);
        EXPECT_EQ(DaysPlayed(), before + 5);
    }
}

TEST_F(RewardedVideoPlay, AGamePausedBeforeTheVideoStaysPaused) {
    PlayingWithAVideo();
    handler->Pause();
    const int before = DaysPlayed();
    ads->REWARDED_VIDEO();
    video().WatchToEnd();
    EXPECT_FALSE(GameSession::Active().playing);
    Advance(5);
    EXPECT_EQ(DaysPlayed(), before);
    // The next video, with the game playing again, resumes it.
    handler->Resume();
    Advance(AdService::loadDelaySeconds);
    ads->REWARDED_VIDEO();
    EXPECT_FALSE(GameSession::Active().playing);
    video().CloseEarly();
    EXPECT_TRUE(GameSession::Active().playing);
}

TEST_F(RewardedVideoPlay, TheBoostMonthsOutliveTheProgram) {
    PlayingWithAVideo();
    ads->REWARDED_VIDEO();
    video().WatchToEnd();
    ASSERT_EQ(GameSession::Active().BonusRevenueMonthsRemaining, 120);
    // Two month starts count it down.
    GameHandler::UpdateRevenueBoostText();
    GameHandler::UpdateRevenueBoostText();
    engine::Application::Quit();
    StopProgram();
    ASSERT_EQ(GameSession::Active().BonusRevenueMonthsRemaining, 0);

    // The next start reads the file afresh.
    Preferences::Use(data.Path() / "preferences.json");
    StartProgram();
    EXPECT_EQ(GameSession::Active().BonusRevenueMonthsRemaining, 118);
    EXPECT_EQ(handler->revenueBoostText.text, "Revenue Boost (118 months left)");
    EXPECT_EQ(Preferences::GetInt(GameHandler::kBoostMonthsKey), 118);

    // Run out, the boost counts below 0 in memory as before, and nothing is kept of it.
    GameSession::Active().BonusRevenueMonthsRemaining = 1;
    for (const int months : {0, -1}) {
        GameHandler::UpdateRevenueBoostText();
        EXPECT_EQ(GameSession::Active().BonusRevenueMonthsRemaining, months);
        EXPECT_FALSE(Preferences::HasKey(GameHandler::kBoostMonthsKey));
    }
    // Sent to the background, the program keeps what it has at once.
    GameSession::Active().BonusRevenueMonthsRemaining = 40;
    handler->AdButton();
    engine::Application::Pause(true);
    StopProgram();
    Preferences::Use(data.Path() / "preferences.json");
    StartProgram();
    EXPECT_EQ(GameSession::Active().BonusRevenueMonthsRemaining, 40);
}

}  // namespace
}  // namespace velmor

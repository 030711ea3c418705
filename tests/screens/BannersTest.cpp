// The banners of random events and eliminations: their texts and colours, the pause an
// event makes and its dismissal, the elimination banner fading out by itself, and a game
// that plays on unseen while no banner exists.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "control/GameHandler.h"
#include "control/Truncate.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "screens/EliminationBanner.h"
#include "screens/RandomEvent.h"

namespace velmor {
namespace {

using engine::Scheduler;

class Banners : public ::testing::Test {
  protected:
    void SetUp() override {
        Scheduler::Main().Reset();
        engine::Random::Seed(5);
        handler = std::make_unique<GameHandler>();
        handler->Show();
        GameSession::Active().current = std::make_shared<Game>(2, 4);
        GameSession::Active().start = true;
        engine::Component::RunFrame();  // the daily tick is armed
    }
    void TearDown() override {
        handler.reset();
        Scheduler::Main().Reset();
    }
    static Game& TheGame() { return *GameSession::Active().current; }

    std::unique_ptr<GameHandler> handler;
};

TEST_F(Banners, AnEventShowsItsSentenceAndAmountAndPausesUntilDismissed) {
    RandomEvent banner;
    banner.Create();
    EXPECT_FALSE(banner.randomEventScreen.IsShown());
    ASSERT_TRUE(GameSession::Active().playing);

    // The user's penny stocks, at the least of the row.
    {
        engine::ScriptedRandom script({0.0, 0.0});
        TheGame().GoodRandomEventGenerator(TheGame().user);
    }
    EXPECT_TRUE(banner.randomEventScreen.IsShown());
    EXPECT_EQ(banner.Event.text, "You had successful penny stocks!");
    EXPECT_EQ(banner.MoneyValue.text, Truncate::Calc(1'000));
    EXPECT_EQ(banner.MoneyValue.color, (engine::Color{0, 1, 0, 1}));
    EXPECT_FALSE(GameSession::Active().playing);
    EXPECT_FALSE(handler->IsInvoking());

    banner.Dismiss();
    EXPECT_FALSE(banner.randomEventScreen.IsShown());
    EXPECT_TRUE(GameSession::Active().playing);

    // An opponent's misfortune shows and pauses just the same, in red.
    {
        engine::ScriptedRandom script({0.0, 0.0});
        TheGame().BadRandomEventGenerator(TheGame().AIs[0]);
    }
    EXPECT_EQ(banner.Event.text, TheGame().AIs[0].name + " has been sued!");
    EXPECT_EQ(banner.MoneyValue.text, Truncate::Calc(-1'000));
    EXPECT_EQ(banner.MoneyValue.color, (engine::Color{1, 0, 0, 1}));
    EXPECT_FALSE(GameSession::Active().playing);
}

TEST_F(Banners, WithoutABannerAnEventPassesUnseenAndTheGamePlaysOn) {
    const double money = TheGame().user.money;
    {
        engine::ScriptedRandom script({0.0, 0.0});
        TheGame().GoodRandomEventGenerator(TheGame().user);
    }
    EXPECT_EQ(TheGame().user.money, money + 1'000);
    EXPECT_TRUE(GameSession::Active().playing);
    EXPECT_TRUE(handler->IsInvoking());
}

TEST_F(Banners, AnEliminationIsAnnouncedAndFadesOutAfterAboutThreeSeconds) {
    EliminationBanner banner;
    banner.Create();
    EXPECT_FALSE(banner.IsShown());

    Player& last = TheGame().AIs.back();
    const std::string name = last.name;
    TheGame().EliminatedAI(last);
    EXPECT_TRUE(banner.IsShown());
    EXPECT_EQ(banner.text.text, name + " was eliminated!");
    EXPECT_FLOAT_EQ(banner.background.color.a, 0.9f);

    handler->Pause();  // only the fade's calls are left on the clock
    Scheduler::Main().Advance(3.3);
    EXPECT_TRUE(banner.IsShown());
    Scheduler::Main().Advance(0.1);
    EXPECT_FALSE(banner.IsShown());
    EXPECT_FALSE(banner.fade.IsShown());
    EXPECT_FALSE(banner.fade.IsInvoking());

    // The next elimination starts over from a fresh banner.
    TheGame().EliminatedAI(TheGame().AIs.front());
    EXPECT_TRUE(banner.IsShown());
    EXPECT_FLOAT_EQ(banner.background.color.a, 0.9f);
}

}  // namespace
}  // namespace velmor

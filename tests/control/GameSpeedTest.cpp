// The game's speed: 1x keeps the rules' own intervals, 2x and 4x divide them; a change
// while the game plays re-arms the tick without skipping or repeating a day, and the game
// after a number of days is the same at every speed. Kept under our own preference key.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "control/GameHandler.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "support/GameDump.h"

namespace velmor {
namespace {

using engine::Preferences;
using engine::Scheduler;

class GameSpeed : public ::testing::Test {
  protected:
    void SetUp() override {
        GameHandler::ResetProcessState();
        Preferences::UseMemoryOnly();
        Preferences::SetInt("numAIs", 5);
        Scheduler::Main().Reset();
        engine::Random::Seed(77);
        handler = std::make_unique<GameHandler>();
        handler->Show();
    }
    void TearDown() override {
        handler.reset();
        GameHandler::ResetProcessState();
        Scheduler::Main().Reset();
    }

    static int DaysPlayed() { return GameHandler::current->GetDate().DayOfYear() - 1; }
    static void Advance(double seconds) { Scheduler::Main().Advance(seconds); }

    // A fresh process with the same seed, for the next case.
    void Restart() {
        TearDown();
        SetUp();
    }

    // A new game started as a game starts: the flag raised, then a frame.
    void StartedGame() {
        handler->NewGame();
        GameHandler::start = true;
        engine::Component::RunFrame();
    }

    std::unique_ptr<GameHandler> handler;
    engine::LogCapture quiet;
};

TEST_F(GameSpeed, EachSpeedDividesTheRulesIntervals) {
    for (const int speed : GameHandler::kSpeeds) {
        SCOPED_TRACE("speed " + std::to_string(speed));
        Restart();
        handler->SetSpeed(speed);
        StartedGame();
        // The first day after 0.2 s at 1x.
        Advance(0.2 / speed - 0.000001);
        EXPECT_EQ(DaysPlayed(), 0);
        Advance(0.000001);
        EXPECT_EQ(DaysPlayed(), 1);
        // Then `speed` days in each 0.205 s of the virtual clock: 4.88 days a second at
        // 1x, 9.76 at 2x, 19.5 at 4x.
        Advance(0.205 * 20);
        EXPECT_EQ(DaysPlayed(), 1 + 20 * speed);
        // After a pause, a day at once, then the same pace.
        handler->Pause();
        Advance(3);
        handler->Resume();
        Advance(0);
        EXPECT_EQ(DaysPlayed(), 2 + 20 * speed);
        Advance(0.205 / speed - 0.000001);
        EXPECT_EQ(DaysPlayed(), 2 + 20 * speed);
        Advance(0.000001);
        EXPECT_EQ(DaysPlayed(), 3 + 20 * speed);
    }
}

TEST_F(GameSpeed, AChangeWhilePlayingTakesTheRestOfTheDayAtTheNewPace) {
    StartedGame();
    Advance(0.2);
    ASSERT_EQ(DaysPlayed(), 1);
    // Half of the day's 0.205 s gone at 1x: the other half takes 0.05125 s at 2x.
    Advance(0.1025);
    handler->SetSpeed(2);
    Advance(0.051249);
    EXPECT_EQ(DaysPlayed(), 1);
    Advance(0.000001);
    EXPECT_EQ(DaysPlayed(), 2);
    Advance(0.1025 * 4);
    EXPECT_EQ(DaysPlayed(), 6);
    // A quarter of a 2x day gone: at 4x the rest takes half as long; then at 1x a day
    // takes four times a 4x one.
    Advance(0.025625);
    handler->SetSpeed(4);
    Advance(0.038437);
    EXPECT_EQ(DaysPlayed(), 6);
    Advance(0.000001);
    EXPECT_EQ(DaysPlayed(), 7);
    handler->SetSpeed(1);
    Advance(0.205 - 0.000001);
    EXPECT_EQ(DaysPlayed(), 7);
    Advance(0.000001);
    EXPECT_EQ(DaysPlayed(), 8);
    // The same speed again, or one that is not offered, changes nothing.
    Advance(0.1);
    for (const int same : {1, 0, 3, 8}) {
        handler->SetSpeed(same);
    }
    EXPECT_EQ(GameHandler::speed, 1);
    Advance(0.104999);
    EXPECT_EQ(DaysPlayed(), 8);
    Advance(0.000001);
    EXPECT_EQ(DaysPlayed(), 9);
}

TEST_F(GameSpeed, ChangedWhilePausedTheClockStaysStoppedUntilPlay) {
    StartedGame();
    Advance(0.2);
    handler->Pause();
    handler->SetSpeed(4);
    EXPECT_FALSE(handler->IsInvoking());
    Advance(2);
    EXPECT_EQ(DaysPlayed(), 1);
    handler->Resume();
    Advance(0.205);
    EXPECT_EQ(DaysPlayed(), 1 + 1 + 4);
}

TEST_F(GameSpeed, TheGameAfterSomeDaysIsTheSameAtEverySpeed) {
    constexpr int kDays = 150;
    // Runs the game to kDays days, changing to each speed of `speeds` in turn every 20
    // days, and dumps it.
    const auto play = [this](std::initializer_list<int> speeds) {
        Restart();
        StartedGame();
        auto next = speeds.begin();
        while (DaysPlayed() < kDays) {
            if (DaysPlayed() % 20 == 0 && next != speeds.end()) {
                handler->SetSpeed(*next++);
            }
            Scheduler::Main().RunNext();
        }
        return support::GameDump(*GameHandler::current);
    };
    const std::string atNormalPace = play({1});
    EXPECT_EQ(play({2}), atNormalPace);
    EXPECT_EQ(play({4}), atNormalPace);
    EXPECT_EQ(play({4, 1, 2, 4, 2, 1}), atNormalPace);
}

TEST_F(GameSpeed, TheSpeedIsKeptUnderOurOwnKey) {
    handler->SetSpeed(4);
    EXPECT_EQ(Preferences::GetInt(GameHandler::kSpeedKey), 4);
    EXPECT_EQ(std::string(GameHandler::kSpeedKey), "velmor.speed");
    // A next start reads it back; a value that is no speed reads as 1x.
    const struct {
        int stored;
        int speed;
    } cases[] = {{4, 4}, {2, 2}, {1, 1}, {0, 1}, {3, 1}, {-2, 1}, {8, 1}};
    for (const auto& c : cases) {
        handler.reset();
        GameHandler::ResetProcessState();
        Preferences::SetInt(GameHandler::kSpeedKey, c.stored);
        handler = std::make_unique<GameHandler>();
        handler->Show();
        EXPECT_EQ(GameHandler::speed, c.speed) << "stored " << c.stored;
    }
}

}  // namespace
}  // namespace velmor

// What the game-over screen tells of the ended game: its day, the rank among how many, the
// rival to measure oneself by and the opponents outlasted, from the figures the game ended
// on, taken when the controller tells of the end, before the next game replaces it.
#include "screens/GameOverSummary.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "control/GameHandler.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"

namespace velmor {
namespace {

class GameOverSummaryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Scheduler::Main().Reset();
        engine::Preferences::UseMemoryOnly();
        engine::Random::Seed(5);
    }
    void TearDown() override { engine::Scheduler::Main().Reset(); }

    // A game of 25 opponents on 1 January 2031, `eliminated` of them gone, each worth its
    // place in thousands of dollars (the first left 1,000 and up) and the user 12.5 MIL.
    static std::shared_ptr<Game> Ended(int eliminated) {
        auto game = std::make_shared<Game>(2, 25);
        for (int i = 0; i < eliminated; ++i) {
            game->EliminatedPlayers.push_back(std::move(game->AIs.front()));
            game->AIs.erase(game->AIs.begin());
        }
        for (std::size_t i = 0; i < game->AIs.size(); ++i) {
            game->AIs[i].worth = 1000.0 * static_cast<double>(i + 1);
        }
        for (std::size_t i = 0; i < game->EliminatedPlayers.size(); ++i) {
            game->EliminatedPlayers[i].worth = 500.0 * static_cast<double>(i + 1);
        }
        game->user.worth = 12'500'000;
        game->date = engine::Date(2031, 1, 1);
        return game;
    }
};

TEST_F(GameOverSummaryTest, TellsOfTheEndedGameFromItsStoredFigures) {
    const struct {
        const char* name;
        int eliminated;
        bool won;
        std::string title, rival, outlasted;
    } cases[] = {
        {"eliminated with 13 left", 12, false, "You were eliminated", "Richest rival, ",
         "Opponents outlasted: 12 of 25"},
        {"the last one standing", 25, true, "You won!", "Last rival, ",
         "Opponents outlasted: 25 of 25"},
    };
    for (const auto& c : cases) {
        const auto game = Ended(c.eliminated);
        const std::string expectedRival =
            c.won ? c.rival + game->EliminatedPlayers.back().GetName() + ": $12.500 K"
                  : c.rival + game->AIs.back().GetName() + ": $13.000 K";
        const engine::Random::State draws = engine::Random::GetState();

        const GameOverSummary s = GameOverSummary::Of(*game, c.won);

        EXPECT_EQ(s.title, c.title) << c.name;
        EXPECT_EQ(s.date, "1/1/2031") << c.name;
        EXPECT_EQ(s.outOf, " of 26") << c.name;
        EXPECT_EQ(s.rival, expectedRival) << c.name;
        EXPECT_EQ(s.outlasted, c.outlasted) << c.name;
        // Read from stored figures: the game's random source is left where it was.
        EXPECT_TRUE(engine::Random::GetState() == draws) << c.name;
    }
}

TEST_F(GameOverSummaryTest, IsTakenFromTheEndedGameBeforeTheNextOneIsCurrent) {
    GameHandler handler;
    handler.Show();
    GameSession::Active().path.clear();  // nothing saved
    GameSession::Active().current = Ended(12);
    const std::shared_ptr<Game> ended = GameSession::Active().current;
    std::optional<GameOverSummary> summary;
    GameSession::Active().gameEnded = [&](double, bool won, int) {
        summary = GameOverSummary::Of(*GameSession::Active().current, won);
    };

    handler.GameOver(1, false, 14);

    ASSERT_TRUE(summary.has_value());
    EXPECT_NE(GameSession::Active().current, ended);
    EXPECT_EQ(GameSession::Active().current->GetDate(), engine::Date(2018, 1, 1));
    EXPECT_EQ(summary->date, "1/1/2031");
    EXPECT_EQ(handler.GameOverRank.text + summary->outOf, "14 of 26");
    EXPECT_EQ(summary->outlasted, "Opponents outlasted: 12 of 25");
}

}  // namespace
}  // namespace velmor

// A game a strategy played is recorded as the player's moves and the game's draws, and
// the record plays again to the same end, state for state: no move of a strategy acts
// outside the player's actions.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "SimRun.h"
#include "engine/Files.h"
#include "sim/Strategy.h"
#include "support/TempFolder.h"

namespace velmor::sim {
namespace {

using testing::RunSim;

TEST(StrategyReplay, EachStrategysRecordedGamePlaysAgainToTheSameEnd) {
    // A Normal game that ends, and seventeen years of an endless one in which the market
    // turns often enough for every kind of move the strategies make.
    const std::vector<std::vector<std::string>> games = {
        {"--seed", "9", "--difficulty", "2", "--opponents", "12", "--years", "14"},
        {"--seed", "10", "--difficulty", "-1", "--opponents", "10", "--years", "17"},
    };
    std::set<std::string> kinds;
    for (const std::vector<std::string>& game : games) {
        for (const std::string_view name : Strategy::kNames) {
            const std::string shown = ::testing::PrintToString(game) + " " + std::string(name);
            const support::TempFolder records("replay");
            const std::string moves = (records.Path() / "moves.txt").string();
            const std::string draws = (records.Path() / "draws.txt").string();
            std::vector<std::string> played = game;
            played.insert(played.end(), {"--no-save", "--json", "--strategy", std::string(name),
                                         "--record-actions", moves, "--record-draws", draws});
            const auto original = RunSim(played);
            ASSERT_EQ(original.status, 0) << shown << ": " << original.err;

            std::vector<std::string> again = game;
            again.insert(again.end(), {"--no-save", "--json", "--replay-actions", moves,
                                       "--replay-draws", draws});
            const auto replayed = RunSim(again);
            ASSERT_EQ(replayed.status, 0) << shown << ": " << replayed.err;
            EXPECT_EQ(replayed.err, "") << shown;
            EXPECT_EQ(replayed.out, original.out) << shown;

            // The record holds the strategy's moves, then where the game stood.
            const auto record = engine::Files::ReadAll(moves, engine::Files::kReadLimit, nullptr);
            ASSERT_TRUE(record.has_value()) << shown;
            std::istringstream lines(*record);
            std::size_t made = 0;
            std::string last;
            for (std::string date, tick, kind; lines >> date >> tick >> kind;) {
                last = kind;
                std::string figures;
                std::getline(lines, figures);
                if (kind != "end") {
                    kinds.insert(kind);
                    ++made;
                }
            }
            EXPECT_EQ(last, "end") << shown;
            if (name == "passive") {
                EXPECT_EQ(made, 0u) << shown;
            } else {
                EXPECT_GT(made, 20u) << shown;
            }
        }
    }
    for (const char* kind : {"buy-shares", "sell-shares", "buy-house", "buy-apartment", "borrow",
                             "pay-off", "manage", "video-reward"}) {
        EXPECT_EQ(kinds.count(kind), 1u) << kind;
    }
}

}  // namespace
}  // namespace velmor::sim

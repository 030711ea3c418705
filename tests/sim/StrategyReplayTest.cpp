// A game a strategy played is recorded as the player's moves and the game's draws, and
// the record plays again to the same end, state for state: no move of a strategy acts
// outside the player's actions.
#include <gtest/gtest.h>

#include <algorithm>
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
    for (const std::string_view name : Strategy::kNames) {
        const support::TempFolder records("replay");
        const std::string moves = (records.Path() / "moves.txt").string();
        const std::string draws = (records.Path() / "draws.txt").string();
        const std::vector<std::string> game = {"--no-save", "--seed",      "9",  "--difficulty",
                                               "2",         "--opponents", "12", "--years",
                                               "14",        "--json"};
        std::vector<std::string> played = game;
        played.insert(played.end(), {"--strategy", std::string(name), "--record-actions", moves,
                                     "--record-draws", draws});
        const auto original = RunSim(played);
        ASSERT_EQ(original.status, 0) << name << ": " << original.err;

        std::vector<std::string> again = game;
        again.insert(again.end(), {"--replay-actions", moves, "--replay-draws", draws});
        const auto replayed = RunSim(again);
        ASSERT_EQ(replayed.status, 0) << name << ": " << replayed.err;
        EXPECT_EQ(replayed.err, "") << name;
        EXPECT_EQ(replayed.out, original.out) << name;

        // The record holds the strategy's moves, then where the game stood.
        const auto record = engine::Files::ReadAll(moves, engine::Files::kReadLimit, nullptr);
        ASSERT_TRUE(record.has_value()) << name;
        const std::string& text = *record;
        const std::size_t lines =
            static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
        if (name == "passive") {
            EXPECT_EQ(lines, 1u) << text;
        } else {
            EXPECT_GT(lines, 20u) << name;
        }
        EXPECT_NE(text.rfind(" end\n"), std::string::npos) << name;
    }
}

}  // namespace
}  // namespace velmor::sim

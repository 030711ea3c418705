// A game played with moves, its draws and moves recorded, is played again by velmor-sim
// from the record to the same saved game, byte for byte.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "SimRun.h"
#include "control/ActionRecording.h"
#include "control/PlayerActions.h"
#include "engine/Application.h"
#include "engine/DrawRecording.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Storage.h"
#include "sim/Session.h"

namespace velmor::sim {
namespace {

using testing::RunSim;

std::string SavedBytes(const support::TempFolder& data) {
    std::ifstream in(data.Path() / "saveGame.velmor", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Sixty days of a seeded game as velmor-sim plays it, with a player's moves and a
// screen's quotes between the days, its draws and moves recorded.
void PlayWithMoves(const support::TempFolder& data, const std::string& draws,
                   const std::string& moves) {
    engine::Storage::Reset();
    engine::Application::Start(data.Path().string());
    engine::Random::Seed(4);
    {
        std::ofstream drawsFile(draws, std::ios::binary);
        std::ofstream movesFile(moves, std::ios::binary);
        engine::DrawRecorder drawRecorder(drawsFile);
        Session session;
        ActionRecorder recorder(movesFile, session.Controller());
        session.Begin(false);
        PlayerActions actions;
        for (int day = 0; day < 60; ++day) {
            switch (day) {
                case 0:
                    for (int row = 5; row < 10; ++row) {
                        (void)actions.QuoteMaximum(row);
                    }
                    break;
                case 2:
                    actions.BuyShares(7, 900);
                    (void)actions.QuoteCompany(7);
                    break;
                case 5:
                    actions.BuyHouse(0);
                    actions.Borrow(20'000);
                    actions.SampleWorths();
                    break;
                case 9:
                    actions.CardGuess(true, 500, 4, 9);
                    actions.SellShares(7, 300);
                    actions.ManageCompany(7, 20, 10, 5);
                    break;
                case 20:
                    actions.PayOff();
                    actions.VideoReward();
                    break;
                default:
                    break;
            }
            ASSERT_TRUE(session.Step());
        }
        actions.BuyShares(12, 40);
        recorder.End();
        engine::Application::Quit();
    }
    engine::Log::Close();
}

TEST(ActionReplay, AGamesMovesPlayAgainToTheSameSave) {
    const support::TempFolder played("played"), replayed("replayed"), seeded("seeded"),
        still("still");
    const std::string draws = (played.Path() / "game.draws").string();
    const std::string moves = (played.Path() / "game.actions").string();
    PlayWithMoves(played, draws, moves);
    const std::string saved = SavedBytes(played);
    ASSERT_FALSE(saved.empty());

    const auto run = RunSim({"--replay-draws", draws, "--replay-actions", moves}, replayed);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("60 days played"), std::string::npos) << run.out;
    EXPECT_EQ(SavedBytes(replayed), saved);

    // The seed gives the same draws again; without the moves, it is another game.
    EXPECT_EQ(RunSim({"--seed", "4", "--replay-actions", moves}, seeded).status, 0);
    EXPECT_EQ(SavedBytes(seeded), saved);
    EXPECT_EQ(RunSim({"--seed", "4", "--days", "60"}, still).status, 0);
    EXPECT_NE(SavedBytes(still), saved);
}

TEST(ActionReplay, ARecordThatPartsWithTheGameStopsTheRun) {
    const support::TempFolder data("parted");
    const std::string moves = (data.Path() / "game.actions").string();
    std::ofstream(moves) << "2018-01-03 2 hire\n2018-01-05 3 hire\n";
    const auto run = RunSim({"--replay-actions", moves, "--days", "9"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "velmor-sim: " + moves +
                           " line 2: the move was made on 2018-01-05, and the game stands on "
                           "2018-01-04\n");
    // A record cut short of its end: the run plays the length given and says what was left.
    std::ofstream(moves) << "2018-01-03 2 hire\n2018-01-12 11 hire\n";
    const auto shorter = RunSim({"--replay-actions", moves, "--days", "5"});
    EXPECT_EQ(shorter.status, 0);
    EXPECT_EQ(shorter.err, "velmor-sim: " + moves +
                               ": the run stopped before the record ended: the moves after "
                               "line 1 were not made\n");
}

}  // namespace
}  // namespace velmor::sim

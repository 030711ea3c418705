// Batches of games: the lines come in the order of the combinations whatever the number
// of workers, the CSV and JSON lines say the same, a game of a batch is the game
// velmor-sim plays alone by its replay command, a game that cannot be played fails the
// batch with its seed and that command, and the progress bar's line.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "SimRun.h"
#include "sim/Batch.h"
#include "sim/LabGame.h"
#include "sim/Progress.h"
#include "support/TempFolder.h"

namespace velmor::sim {
namespace {

using testing::Lines;
using testing::RunSim;

Batch SmallBatch() {
    Batch b;
    b.games = 2;
    b.firstSeed = 40;
    b.difficulties = {1, 3};
    b.profiles = {*Profile::Named("first"), *Profile::Named("fifth")};
    b.strategies = {"passive", "landlord"};
    b.years = 8;
    return b;
}

TEST(Batch, LinesComeInTheCombinationsOrderWhateverTheWorkers) {
    Batch one = SmallBatch();
    one.jobs = 1;
    std::ostringstream out1, err1;
    ASSERT_EQ(one.Run(out1, err1), 0) << err1.str();

    Batch three = SmallBatch();
    three.jobs = 3;
    const support::TempFolder folder("batch");
    three.jsonFile = (folder.Path() / "lab.jsonl").string();
    std::ostringstream out3, err3;
    ASSERT_EQ(three.Run(out3, err3), 0) << err3.str();
    // With only JSON lines asked for, the output holds the summary alone.
    EXPECT_EQ(out3.str().find("seed,"), std::string::npos);
    EXPECT_NE(out3.str().find("landlord   3          30        fifth       2"), std::string::npos)
        << out3.str();

    const auto csv = Lines(out1.str());
    const std::vector<GameSetup> setups = one.Setups();
    ASSERT_EQ(setups.size(), 16u);
    ASSERT_EQ(csv.size(), setups.size() + 1);
    EXPECT_EQ(csv[0], GameRecord::CsvHeader());
    std::ifstream jsonl(three.jsonFile);
    std::size_t i = 0;
    for (std::string line; std::getline(jsonl, line); ++i) {
        ASSERT_LT(i, setups.size());
        const GameRecord r = GameRecord::FromJson(nlohmann::json::parse(line));
        EXPECT_EQ(r.Csv(), csv[i + 1]);
        const GameSetup& s = setups[i];
        EXPECT_EQ(r.setup.seed, s.seed);
        EXPECT_EQ(r.setup.difficulty, s.difficulty);
        EXPECT_EQ(r.setup.opponents, 5 * (s.difficulty + 1) + 10);
        EXPECT_EQ(r.setup.profile.name, s.profile.name);
        EXPECT_EQ(r.setup.strategy, s.strategy);
        EXPECT_EQ(r.fault, std::nullopt);
        // Over on a new year's day, or stopped after the eight years asked.
        EXPECT_EQ(r.endDate.substr(4), "-01-01") << line;
        EXPECT_LE(r.endDate, "2026-01-01") << line;
        if (!r.ended) {
            EXPECT_EQ(r.endDate, "2026-01-01") << line;
        }
    }
    EXPECT_EQ(i, setups.size());
    // The seeds, then the strategies, then the profiles, then the difficulties.
    EXPECT_EQ(setups[1].seed, 41u);
    EXPECT_EQ(setups[2].strategy, "landlord");
    EXPECT_EQ(setups[4].profile.name, "fifth");
    EXPECT_EQ(setups[8].difficulty, 3);
}

TEST(Batch, AGameIsTheOneVelmorSimPlaysAloneByItsReplayCommand) {
    GameSetup setup;
    setup.seed = 3;
    setup.difficulty = 2;
    setup.opponents = 10;
    setup.profile = *Profile::Named("fifth");
    setup.strategy = "leveraged";
    const GameRecord record = PlayLabGame(setup);
    ASSERT_TRUE(record.ended);
    ASSERT_GT(record.moves, 0);

    // The command's options after its own data folder ("$(mktemp -d)", two words) and
    // --no-save.
    std::istringstream words(setup.ReplayCommand());
    std::vector<std::string> args;
    for (std::string word; words >> word;) {
        args.push_back(word);
    }
    ASSERT_GE(args.size(), 5u);
    EXPECT_EQ(args[0], "velmor-sim");
    EXPECT_EQ(args[1], "--data-dir");
    EXPECT_EQ(args[4], "--no-save");
    args.erase(args.begin(), args.begin() + 5);
    args.push_back("--json");
    const auto alone = RunSim(args);
    ASSERT_EQ(alone.status, 0) << alone.err;
    const auto state = nlohmann::json::parse(alone.out);
    EXPECT_EQ(state.at("date"), record.endDate);
    EXPECT_EQ(state.at("outcome").at("rank"), record.rank);
    EXPECT_EQ(state.at("outcome").at("won"), record.won);
    EXPECT_EQ(state.at("outcome").at("credits").get<double>(), record.credits);
    EXPECT_EQ(state.at("user").at("worth").get<double>(), record.netWorth);
}

TEST(Batch, AGameThatCannotBePlayedFailsTheBatchWithItsSeedAndCommand) {
    Batch b;
    b.games = 2;
    b.firstSeed = 8;
    b.jobs = 2;
    b.difficulties = {2};
    b.profiles = {Profile{}};
    b.strategies = {"passive", "hoarder"};
    b.years = 1;
    std::ostringstream out, err;
    EXPECT_EQ(b.Run(out, err), 1);
    const std::string told = err.str();
    EXPECT_NE(told.find("game 9 (hoarder, difficulty 2, 25 opponents, profile first): books "
                        "broken: not played: no strategy is called hoarder"),
              std::string::npos)
        << told;
    EXPECT_NE(told.find("play it again: velmor-sim --data-dir \"$(mktemp -d)\" --no-save "
                        "--strategy hoarder --seed 9 --difficulty 2 --opponents 25 --profile "
                        "first --years 1"),
              std::string::npos)
        << told;
    // The passive games were played and their lines written in their places.
    const auto lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1].substr(0, 2), "8,");
    EXPECT_EQ(lines[1].substr(lines[1].size() - 6), ",sound");
    EXPECT_NE(lines[4].find("hoarder"), std::string::npos);
}

TEST(Batch, TheProgressLineSaysGamesPaceAndTimeLeft) {
    const Progress::Clock::time_point start{};
    const Progress bar(200, start);
    const auto at = [&](double seconds) {
        return start + std::chrono::duration_cast<Progress::Clock::duration>(
                           std::chrono::duration<double>(seconds));
    };
    EXPECT_EQ(bar.Line(0, at(0.5)), "0/200 games [..............................] starting");
    EXPECT_EQ(bar.Line(50, at(10)),
              "50/200 games [#######.......................] 5 games/s, 0:30 left");
    EXPECT_EQ(bar.Line(200, at(40)),
              "200/200 games [##############################] 5 games/s, 0:00 left");
    EXPECT_EQ(bar.Line(200, at(125), true),
              "200/200 games [##############################] 2 games/s, in 2:05");
    EXPECT_EQ(Progress(100000, start).Line(10, at(1)),
              "10/100000 games [..............................] 10 games/s, 2:46:39 left");
}

}  // namespace
}  // namespace velmor::sim

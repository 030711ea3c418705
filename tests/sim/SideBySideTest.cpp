// Two seeded games played at once, each in a game session of its own on its own thread,
// come out exactly as the same two games played by two separate velmor-sim processes:
// the same report and JSON state, and the same saved game and preferences, byte for byte.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "SimRun.h"
#include "engine/Files.h"
#include "support/TempFolder.h"

namespace velmor::sim {
namespace {

using testing::RunResult;
using testing::RunSim;

struct Played {
    RunResult run;
    std::string save;
    std::string preferences;
};

std::string Contents(const std::filesystem::path& file) {
    return engine::Files::ReadAll(file).value_or("(missing " + file.string() + ")");
}

Played Kept(RunResult run, const support::TempFolder& data) {
    return {std::move(run), Contents(data.Path() / "saveGame.velmor"),
            Contents(data.Path() / "preferences.json")};
}

// The game played by a velmor-sim process of its own.
Played InAProcess(const std::vector<std::string>& args, const support::TempFolder& data) {
    std::string command = "'" VELMOR_SIM_PROGRAM "' --data-dir '";
    command.append(data.Path().string()).append("'");
    for (const std::string& a : args) {
        command.append(" ").append(a);
    }
    const std::filesystem::path out = data.Path() / "out.txt";
    const std::filesystem::path err = data.Path() / "err.txt";
    command.append(" > '").append(out.string()).append("' 2> '").append(err.string()).append("'");
    RunResult run;
    const int status = std::system(command.c_str());
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = Contents(out);
    run.err = Contents(err);
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return Kept(std::move(run), data);
}

TEST(SessionsSideBySide, TwoGamesInTwoThreadsAreTheGamesOfTwoProcesses) {
    // A long sandbox game told as JSON, and a game played to its end, which pays its
    // credits into the preferences and saves the next game.
    const std::vector<std::string> first = {
        "--seed", "7", "--difficulty", "-1", "--opponents", "15", "--years", "40", "--json"};
    const std::vector<std::string> second = {"--seed", "11",          "--difficulty",
                                             "3",      "--opponents", "25"};

    const support::TempFolder firstAlone("alone-1"), secondAlone("alone-2");
    const Played firstInAProcess = InAProcess(first, firstAlone);
    const Played secondInAProcess = InAProcess(second, secondAlone);
    ASSERT_EQ(firstInAProcess.run.status, 0) << firstInAProcess.run.err;
    ASSERT_EQ(secondInAProcess.run.status, 0) << secondInAProcess.run.err;
    // Two different games, so that one played in the other's session would show.
    ASSERT_NE(firstInAProcess.save, secondInAProcess.save);

    const support::TempFolder firstBeside("beside-1"), secondBeside("beside-2");
    RunResult firstRun, secondRun;
    std::thread one([&] { firstRun = RunSim(first, firstBeside); });
    std::thread two([&] { secondRun = RunSim(second, secondBeside); });
    one.join();
    two.join();
    const Played firstInAThread = Kept(firstRun, firstBeside);
    const Played secondInAThread = Kept(secondRun, secondBeside);

    for (const auto& [thread, process] : {std::pair{&firstInAThread, &firstInAProcess},
                                          std::pair{&secondInAThread, &secondInAProcess}}) {
        EXPECT_EQ(thread->run.status, process->run.status);
        EXPECT_EQ(thread->run.out, process->run.out);
        EXPECT_EQ(thread->run.err, process->run.err);
        EXPECT_TRUE(thread->save == process->save) << "the saved games differ";
        EXPECT_EQ(thread->preferences, process->preferences);
    }
}

}  // namespace
}  // namespace velmor::sim

// The saved game around velmor-sim: a run saves its game when it stops, --resume plays on
// from there, --no-save leaves the saved game as it was, and --load shows a saved game
// without playing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "SimRun.h"
#include "engine/Files.h"

namespace velmor::sim {
namespace {

using testing::Lines;
using testing::RunSim;

constexpr const char* kSaveFile = "saveGame.velmor";

std::string DateOf(const std::string& json) {
    return nlohmann::json::parse(json).at("date").get<std::string>();
}

std::size_t LineCount(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

void Write(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(SimSavedGame, AResumedGameGoesOnFromTheDayAfterItsSave) {
    const support::TempFolder data("sim");
    const auto saved = RunSim({"--seed", "3", "--days", "40", "--json"}, data);
    ASSERT_EQ(saved.status, 0) << saved.err;
    ASSERT_TRUE(data.Names().contains(kSaveFile));

    const auto resumed = RunSim({"--resume", "--days", "1", "--json"}, data);
    ASSERT_EQ(resumed.status, 0) << resumed.err;
    EXPECT_EQ(resumed.err, "");
    // The day after the save is the one a game played a day longer reaches.
    EXPECT_EQ(DateOf(resumed.out), DateOf(RunSim({"--seed", "3", "--days", "41", "--json"}).out));
    EXPECT_NE(DateOf(resumed.out), DateOf(saved.out));

    // And the summary counts the days of this run only.
    const auto again = RunSim({"--resume", "--days", "2"}, data);
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_NE(again.out.find(", 2 days played"), std::string::npos) << again.out;
}

TEST(SimSavedGame, NoSaveLeavesTheSavedGameAsItWas) {
    // A run of days, one over a new year, one to the game's end: each would save.
    const std::vector<std::string> cases[] = {
        {"--days", "3"},
        {"--years", "1"},
        {"--difficulty", "1", "--opponents", "4"},
    };
    for (const auto& args : cases) {
        const std::string shown = ::testing::PrintToString(args);
        const support::TempFolder saving("sim");
        ASSERT_EQ(RunSim(args, saving).status, 0) << shown;
        EXPECT_TRUE(saving.Names().contains(kSaveFile)) << shown;

        const support::TempFolder data("sim");
        std::vector<std::string> unsaved = args;
        unsaved.push_back("--no-save");
        const auto r = RunSim(unsaved, data);
        EXPECT_EQ(r.status, 0) << shown << ": " << r.err;
        for (const std::string& name : data.Names()) {
            EXPECT_EQ(name.rfind("saveGame", 0), std::string::npos) << shown << ": " << name;
        }
    }

    // Resumed without saving, the saved game is the one the next resume starts from.
    const support::TempFolder data("sim");
    ASSERT_EQ(RunSim({"--days", "10"}, data).status, 0);
    const auto before = engine::Files::ReadAll(data / kSaveFile);
    ASSERT_TRUE(before.has_value());
    ASSERT_EQ(RunSim({"--resume", "--no-save", "--years", "1"}, data).status, 0);
    EXPECT_EQ(engine::Files::ReadAll(data / kSaveFile), before);
    EXPECT_EQ(DateOf(RunSim({"--resume", "--days", "1", "--json"}, data).out),
              DateOf(RunSim({"--days", "11", "--json"}).out));
}

TEST(SimSavedGame, LoadShowsTheGameAsItStoodWhenTheRunStopped) {
    // Two years against opponents who buy on mortgages, which their houses share.
    const std::vector<std::string> game = {"--seed", "4", "--opponents", "6", "--years", "2"};

    const support::TempFolder data("sim");
    std::vector<std::string> json = game;
    json.push_back("--json");
    const auto played = RunSim(json, data);
    ASSERT_EQ(played.status, 0) << played.err;
    const auto loaded = RunSim({"--load", (data / kSaveFile).string(), "--json"}, data);
    EXPECT_EQ(loaded.status, 0) << loaded.err;
    EXPECT_EQ(loaded.err, "");
    EXPECT_EQ(loaded.out, played.out);

    // Without --json, the line the run printed on the new year it stopped at.
    const support::TempFolder text("sim");
    const auto report = RunSim(game, text);
    ASSERT_EQ(report.status, 0) << report.err;
    const auto lines = Lines(report.out);
    ASSERT_GE(lines.size(), 2u) << report.out;
    const auto line = RunSim({"--load", (text / kSaveFile).string()}, text);
    EXPECT_EQ(line.status, 0) << line.err;
    EXPECT_EQ(line.out, lines[lines.size() - 2] + '\n');  // the last before the summary
}

TEST(SimSavedGame, AFileThatIsNoSavedGameIsNotLoaded) {
    const support::TempFolder files("saves");
    const support::TempFolder data("sim");
    ASSERT_EQ(RunSim({"--days", "30"}, data).status, 0);
    const auto save = engine::Files::ReadAll(data / kSaveFile);
    ASSERT_TRUE(save.has_value());
    Write(files / "cut.velmor", save->substr(0, save->size() / 2));
    Write(files / "text.velmor", "a shopping list\nmilk\n");
    Write(files / "empty.velmor", "");

    const struct {
        std::filesystem::path file;
        std::string reason;
    } cases[] = {
        {files / "missing.velmor", "there is no such file"},
        {files / "cut.velmor", "it is not a saved game ("},
        {files / "text.velmor", "it is not a saved game ("},
        {files / "empty.velmor", "it is not a saved game ("},
        {files.Path(), "it is a folder"},
    };
    for (const auto& c : cases) {
        for (const bool json : {true, false}) {
            std::vector<std::string> args = {"--load", c.file.string()};
            if (json) {
                args.push_back("--json");
            }
            const std::string shown = ::testing::PrintToString(args);
            const auto r = RunSim(args);
            EXPECT_EQ(r.status, 1) << shown;
            std::string message = "velmor-sim: cannot load ";
            message += c.file.string();
            message += ": ";
            message += c.reason;
            EXPECT_EQ(r.err.rfind(message, 0), 0u) << shown << ": " << r.err;
            EXPECT_EQ(LineCount(r.err), 1u) << shown << ": " << r.err;
            EXPECT_EQ(r.out, "") << shown;
        }
    }
}

TEST(SimSavedGame, ResumingWithoutAGoodSaveSaysSoAndPlaysANewGame) {
    const auto fresh = RunSim({"--days", "5", "--json"});
    ASSERT_EQ(fresh.status, 0) << fresh.err;

    const struct {
        const char* saved;  // nullptr: no saved game
        std::string message;
    } cases[] = {
        {nullptr, "there is no saved game at "},
        {"not a game", " is damaged; it was kept as "},
    };
    for (const auto& c : cases) {
        const support::TempFolder data("sim");
        if (c.saved != nullptr) {
            Write(data / kSaveFile, c.saved);
        }
        const auto r = RunSim({"--resume", "--days", "5", "--json"}, data);
        EXPECT_EQ(r.status, 0) << c.message << ": " << r.err;
        EXPECT_EQ(r.out, fresh.out) << c.message;
        EXPECT_EQ(r.err.rfind("velmor-sim: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("a new game starts"), std::string::npos) << r.err;
        EXPECT_EQ(LineCount(r.err), 1u) << r.err;
        // The new game is saved; a damaged save stays beside it where the message says.
        EXPECT_TRUE(data.Names().contains(kSaveFile)) << c.message;
        if (c.saved != nullptr) {
            const std::string kept = r.err.substr(r.err.find(" kept as ") + 9);
            const std::string keptFile = kept.substr(0, kept.find(" and a new game starts"));
            EXPECT_EQ(std::filesystem::path(keptFile).parent_path(), data.Path());
            EXPECT_EQ(engine::Files::ReadAll(keptFile), c.saved) << keptFile;
        }
    }
}

}  // namespace
}  // namespace velmor::sim

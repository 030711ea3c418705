// What velmor-sim tells when the player's progress cannot be kept: a data folder that
// takes no file, a save or the preferences that could not be written, a damaged
// preferences file. A run whose progress was not kept fails, so nobody loses a game in
// silence.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "SimRun.h"
#include "engine/Files.h"
#include "support/FileSizeLimit.h"

namespace velmor::sim {
namespace {

using testing::RunSim;

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(SimStorage, AFolderThatTakesNoFileIsRefusedBeforeAnythingIsPlayed) {
    const support::TempFolder data("sim");
    std::ofstream(data / "plain") << "a file where the folder should be";
    for (const std::string& folder : {std::string("/proc/1"), (data / "plain").string()}) {
        const auto r = RunSim({"--days", "3", "--data-dir", folder}, data);
        EXPECT_EQ(r.status, 1) << folder;
        EXPECT_EQ(r.out, "") << folder;
        EXPECT_TRUE(Has(r.err, "velmor-sim: ")) << r.err;
        EXPECT_TRUE(Has(r.err, "cannot be kept in " + folder)) << r.err;
    }
}

TEST(SimStorage, ASaveThatCannotBeWrittenFailsTheRunAndKeepsTheOldSave) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "a page has no file-size limit to fail a write with";
#endif
    const support::TempFolder data("sim");
    ASSERT_EQ(RunSim({"--days", "30"}, data).status, 0);
    const auto before = engine::Files::ReadAll(data / "saveGame.velmor");
    ASSERT_TRUE(before.has_value());
    testing::RunResult r;
    {
        // Room for the preferences, not for a save.
        const support::FileSizeLimit full(2048);
        r = RunSim({"--resume", "--days", "30"}, data);
    }
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(Has(r.out, "Stopped on ")) << r.out;  // the game itself was played
    EXPECT_TRUE(Has(r.err, "velmor-sim: The game could not be saved to " +
                               (data / "saveGame.velmor").string() + " (File too large)"))
        << r.err;
    EXPECT_EQ(engine::Files::ReadAll(data / "saveGame.velmor"), before);
}

TEST(SimStorage, ADamagedPreferencesFileIsToldAndKeptAside) {
    const struct {
        const char* why;
        std::string text;
    } cases[] = {
        {"is not valid JSON", "{\"float\": {\"Credits\": 4"},
        {"holds negative credits", R"({"float": {"Credits": -4.0}, "int": {}, "string": {}})"},
    };
    for (const auto& c : cases) {
        const support::TempFolder data("sim");
        std::ofstream(data / "preferences.json") << c.text;
        const auto r = RunSim({"--days", "3"}, data);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(Has(r.err, "velmor-sim: The preferences file ")) << r.err;
        EXPECT_TRUE(Has(r.err, std::string("was damaged (it ") + c.why + ")")) << r.err;
        const std::string kept = r.err.substr(r.err.find("kept as ") + 8);
        EXPECT_EQ(engine::Files::ReadAll(kept.substr(0, kept.find(" and the game"))), c.text);
    }
}

}  // namespace
}  // namespace velmor::sim

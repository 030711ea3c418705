// The command lines velmor-sim refuses, each with one clear line and status 2, and the
// edges it still plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SimRun.h"
#include "engine/Preferences.h"
#include "support/ProjectVersion.h"

namespace velmor::sim {
namespace {

using testing::RunSim;

// Runs a table of command lines, and holds each to the same four checks: status 2, the program's
// name at the start of the error line, the row's message within it, and nothing on the output. A
// new refusal needs only a new row. Rows that give an option twice over in meaning, such as --days
// with --years, stand beside rows with one bad value, so both the ranges and the clashes between
// options are covered.
TEST(SimArguments, RefusalsSayWhyOnOneLineWithStatusTwo) {
    const struct {
        std::vector<std::string> args;
        // A piece of the error line, looked for anywhere in it. Some rows stop before the figure
        // that ends the line, as "--days: 0 is outside 1 to" does, so the upper limit may change
        // without touching the row. A row that holds just the option's name asks no more than that
        // the line names it.
        std::string message;
    } cases[] = {
        {{"--difficulty", "5"}, "--difficulty: 5 is outside -1 to 4"},
        {{"--difficulty", "-2"}, "--difficulty: -2 is outside -1 to 4"},
        {{"--opponents", "0"}, "--opponents: 0 is outside 1 to 40"},
        {{"--opponents", "41"}, "--opponents: 41 is outside 1 to 40"},
        {{"--difficulty", "-1"}, "a game at difficulty -1 never ends"},
        {{"--difficulty", "-1", "--until-end"}, "a game at difficulty -1 never ends"},
        {{"--days", "abc"}, "--days: 'abc' is not a whole number"},
        {{"--seed", "1.5"}, "--seed: '1.5' is not a whole number"},
        {{"--opponents", ""}, "--opponents: '' is not a whole number"},
        {{"--seed", "-1"}, "--seed: -1 is outside 0 to 4294967295"},
        {{"--seed", "4294967296"}, "--seed: 4294967296 is outside 0 to 4294967295"},
        {{"--years", "99999999999999999999"}, "--years: 99999999999999999999 is outside"},
        {{"--days", "0"}, "--days: 0 is outside 1 to"},
        {{"--days", "3", "--years", "2"}, "give only one of --days, --years and --until-end"},
        {{"--years", "2", "--until-end"}, "give only one of --days, --years and --until-end"},
        {{"--record-draws", "a", "--replay-draws", "b"}, "cannot be used together"},
        {{"--record-actions", "a", "--replay-actions", "b"},
         "--record-actions and --replay-actions cannot be used together"},
        {{"--load", "a", "--days", "3"}, "--load cannot be used with --days: it shows a saved"},
        {{"--years", "1", "--load", "a"}, "--load cannot be used with --years"},
        {{"--load", "a", "--until-end"}, "--load cannot be used with --until-end"},
        {{"--load", "a", "--resume", "--json"}, "--load cannot be used with --resume"},
        {{"--load", "a", "--difficulty", "2"}, "--load cannot be used with --difficulty"},
        {{"--load", "a", "--replay-draws", "b"}, "--load cannot be used with --replay-draws"},
        {{"--load", "a", "--replay-actions", "b"}, "--load cannot be used with --replay-actions"},
        {{"--load"}, "--load"},
        {{"--no-save=maybe"}, "--no-save"},
        {{"--bogus"}, "--bogus"},
        {{"--days", "2", "stray"}, "stray"},
        {{"--days"}, "--days"},
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        {{"--data-dir="}, "--data-dir needs a folder"},
        {{"--days", "1", "--data-dir"}, "--data-dir needs a folder"},
        {{"--data-dir", "--days", "1"}, "--data-dir needs a folder"},
        {{"--strategy", "hoarder"}, "--strategy: no strategy is called 'hoarder'"},
        {{"--strategy", "index,landlord"}, "--strategy: a list is for a batch"},
        {{"--strategy", "all"}, "--strategy: a list is for a batch"},
        {{"--difficulty", "all"}, "--difficulty: a list is for a batch"},
        {{"--opponents", "5,10"}, "--opponents: a list is for a batch"},
        {{"--profile", "tenth"}, "--profile: no profile is called 'tenth'"},
        {{"--profile", "prestige07"}, "--profile: no profile is called 'prestige07'"},
        {{"--profile", "prestige100"}, "--profile: no profile is called 'prestige100'"},
        {{"--jobs", "2"}, "--jobs is for a batch: give --games N too"},
        {{"--csv", "a.csv"}, "--csv is for a batch"},
        {{"--games", "0"}, "--games: 0 is outside 1 to"},
        {{"--games", "2", "--resume"}, "--games cannot be used with --resume"},
        {{"--games", "2", "--days", "4"}, "--games cannot be used with --days"},
        {{"--games", "2", "--difficulty", "-1"}, "a game at difficulty -1 never ends"},
        {{"--games", "2", "--difficulty", "2,9"}, "--difficulty: 9 is outside -1 to 4"},
        {{"--games", "2", "--strategy", "index,,mixed"}, "no strategy is called ''"},
        {{"--games", "2", "--jobs", "0"}, "--jobs: 0 is outside 1 to"},
        {{"--load", "a", "--strategy", "index"}, "--load cannot be used with --strategy"},
    };
    // No data folder is handed to these runs, so a row cannot lean on settings or a save that an
    // earlier row left in a folder of this test.
    for (const auto& c : cases) {
        const auto r = RunSim(c.args);
        // The rows have no names, so the printed arguments are what tells in a failure which row
        // it was.
        const std::string shown = ::testing::PrintToString(c.args);
        EXPECT_EQ(r.status, 2) << shown;
        // rfind from position 0 can match at the very start and nowhere else, which makes this a
        // test of the prefix.
        EXPECT_EQ(r.err.rfind("velmor-sim: ", 0), 0u) << shown << ": " << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << shown << ": " << r.err;
        // Exactly one line end: a message that runs over two lines fails here, and so does one
        // that lacks its line end.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << shown << ": " << r.err;
        EXPECT_EQ(r.out, "") << shown;
    }
}

// The runs share one folder and build on each other: what one run stores as setting or saved game
// is what the next one meets. Their order therefore matters, and a run put in between may change
// the difficulty that a later one finds.
TEST(SimArguments, TheStoredEndlessDifficultyNeedsALengthToo) {
    const support::TempFolder data("sim");
    // With a length of one day the endless difficulty is accepted, and the run leaves -1 in the
    // settings. The rest of the test stands on that, hence ASSERT.
    ASSERT_EQ(RunSim({"--difficulty", "-1", "--days", "1"}, data).status, 0);
    // The setting stays stored, and with no length the game would never end.
    const auto endless = RunSim({}, data);
    EXPECT_EQ(endless.status, 2);
    // The wording differs from the refusal of a -1 given on the command line, so the user learns
    // that the value came from the settings.
    EXPECT_NE(endless.err.find("the stored difficulty is -1"), std::string::npos) << endless.err;
    // Another difficulty on the command line is the one the game will have.
    EXPECT_EQ(RunSim({"--difficulty", "0", "--opponents", "1"}, data).status, 0);

    // A resumed game has its own difficulty, whatever the setting says.
    EXPECT_EQ(RunSim({"--difficulty", "-1", "--resume"}, data).status, 0);
    // Plays a new game at -1 over the one at difficulty 0 that was resumed above, so the folder's
    // saved game is now an endless one.
    ASSERT_EQ(RunSim({"--difficulty", "-1", "--days", "1"}, data).status, 0);
    // The reverse of the resume above: there -1 was asked for and the save was at 0, here 2 is
    // asked for and the save is at -1. The save's difficulty decides both times, so this one is
    // refused for want of a length.
    const auto resumed = RunSim({"--difficulty", "2", "--resume"}, data);
    EXPECT_EQ(resumed.status, 2);
    EXPECT_NE(resumed.err.find("the saved game is at difficulty -1"), std::string::npos)
        << resumed.err;
}

// The counterpart of the refusals: values that stand right beside refused ones must play.
// Difficulty 4 runs where 5 does not, 40 opponents where 41 do not, and seed 4294967295 where
// 4294967296 does not.
TEST(SimArguments, TheEdgesOfEveryRangeArePlayed) {
    // The rows also mix the two ways of giving a value, "--days=1" as one word and "--days", "1"
    // as two.
    const std::vector<std::string> cases[] = {
        {"--difficulty", "-1", "--days", "1"},
        {"--difficulty", "4", "--opponents", "40", "--days", "1"},
        {"--opponents", "1", "--days=1"},
        {"--seed", "0", "--days", "1"},
        {"--seed", "4294967295", "--years", "1"},
        {"--no-save", "--days", "1", "--days", "2"},  // the last one given counts
    };
    for (const auto& args : cases) {
        const auto r = RunSim(args);
        EXPECT_EQ(r.status, 0) << ::testing::PrintToString(args) << ": " << r.err;
        // Status 0 alone is not enough: a warning on the error stream fails the row too.
        EXPECT_EQ(r.err, "");
    }
}

// Reads the settings file itself after the run, so the names under which the values are stored are
// held fixed as well as the values.
TEST(SimArguments, DifficultyAndOpponentsAreStoredAsTheSettingsScreenStoresThem) {
    const support::TempFolder data("sim");
    ASSERT_EQ(RunSim({"--difficulty", "3", "--opponents", "12", "--days", "1"}, data).status, 0);
    // Opened once the run is over, so that it reads the file as the run left it.
    engine::PreferenceStore stored(data / "preferences.json");
    EXPECT_EQ(stored.GetInt("Difficulty"), 3);
    // The stored name is not the option's name: what --opponents sets is kept under numAIs, and
    // renaming that key would part the program from settings already stored.
    EXPECT_EQ(stored.GetInt("numAIs"), 12);
}

TEST(SimArguments, HelpShowsTheOptionsAndPlaysNothing) {
    const support::TempFolder data("sim");
    const auto r = RunSim({"--help"}, data);
    EXPECT_EQ(r.status, 0);
    // The list is kept by hand, so an option added to the program is checked here once its name is
    // added too.
    for (const char* option :
         {"--version", "--data-dir", "--seed", "--difficulty", "--opponents", "--days", "--years",
          "--until-end", "--resume", "--no-save", "--load", "--json", "--record-draws",
          "--replay-draws", "--record-actions", "--replay-actions"}) {
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
    }
    // A folder that is still empty shows that neither settings nor a save were written.
    EXPECT_TRUE(data.Names().empty());
}

// The second command line also asks for three days of play, which shows that --version wins over a
// length given with it.
TEST(SimArguments, VersionSaysTheProgramAndTheGamesVersionAndPlaysNothing) {
    const std::string version = support::ProjectVersion();
    // Without this, an empty version would make the expected line a bare program name, and a
    // program that knows no version could pass.
    ASSERT_FALSE(version.empty());
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--version"}, {"--days", "3", "--version"}}) {
        // A new folder for each command line, so that the check for emptiness below speaks of this
        // run alone.
        const support::TempFolder data("sim");
        const auto r = RunSim(args, data);
        const std::string shown = ::testing::PrintToString(args);
        EXPECT_EQ(r.status, 0) << shown;
        EXPECT_EQ(r.out, "velmor-sim " + version + "\n") << shown;
        EXPECT_EQ(r.err, "") << shown;
        EXPECT_TRUE(data.Names().empty()) << shown;
    }
}

}  // namespace
}  // namespace velmor::sim

// Games played by velmor-sim: the same seed and settings in the same data folder state
// give the same report byte for byte, a game played to its end is closed by the
// controller as the player's own game would be, and a run asked past the calendar's
// last day stops there.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "SimRun.h"
#include "control/SaveFormat.h"
#include "engine/Files.h"
#include "engine/Preferences.h"
#include "model/Game.h"

namespace velmor::sim {
namespace {

using testing::Lines;
using testing::RunSim;

TEST(SimRunner, TheSameSeedAndSettingsPlayTheSameGame) {
    const std::vector<std::string> args = {"--seed",      "5",  "--difficulty", "3",
                                           "--opponents", "20", "--years",      "4"};
    const auto first = RunSim(args);
    const auto second = RunSim(args);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.err, "");
    EXPECT_EQ(second.out, first.out);

    // One line for each new year, then where the game stopped.
    const auto lines = Lines(first.out);
    ASSERT_EQ(lines.size(), 5u) << first.out;
    const char* newYears[] = {"1/1/2019  ", "1/1/2020  ", "1/1/2021  ", "1/1/2022  "};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(lines[i].rfind(newYears[i], 0), 0u) << lines[i];
        for (const char* field :
             {"cash $", "net worth $", "richest opponent ", "market ", "opponents left "}) {
            EXPECT_NE(lines[i].find(field), std::string::npos) << lines[i];
        }
    }
    EXPECT_EQ(lines[4].rfind("Stopped on 1/1/2022, still playing", 0), 0u) << lines[4];

    // Another seed is another game.
    std::vector<std::string> reseeded = args;
    reseeded[1] = "6";
    EXPECT_NE(RunSim(reseeded).out, first.out);
}

TEST(SimRunner, DaysCountFromTheFirstDay) {
    const auto r = RunSim({"--days", "400"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 2u) << r.out;
    EXPECT_EQ(lines[1].rfind("Stopped on 2/5/2019,", 0), 0u) << lines[1];
    EXPECT_NE(lines[1].find(", 400 days played"), std::string::npos) << lines[1];
}

TEST(SimRunner, AGamePlayedToItsEndIsClosedByTheController) {
    const support::TempFolder data("sim");
    const std::vector<std::string> args = {"--difficulty", "1", "--opponents", "4", "--json"};
    const auto r = RunSim(args, data);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto state = nlohmann::json::parse(r.out);

    // It ends on a new year's day, with the outcome the game's ranks give.
    const auto& outcome = state.at("outcome");
    ASSERT_TRUE(outcome.is_object()) << state.at("date");
    EXPECT_EQ(state.at("date").get<std::string>().substr(4), "-01-01");
    const auto eliminated = static_cast<int>(state.at("eliminated").size());
    EXPECT_EQ(outcome.at("rank"), 4 - eliminated + 1);
    EXPECT_EQ(outcome.at("won"), state.at("opponents").empty());
    EXPECT_GE(outcome.at("credits").get<double>(), 1.0);

    // The controller paid the credits and counted the game.
    engine::PreferenceStore stored(data / "preferences.json");
    EXPECT_EQ(stored.GetInt("gamesPlayed"), 1);
    EXPECT_EQ(stored.GetInt("playersEliminated"), eliminated);
    EXPECT_FLOAT_EQ(stored.GetFloat("Credits"), outcome.at("credits").get<float>());

    // The report of the same game says the same.
    const support::TempFolder again("sim");
    std::vector<std::string> text = args;
    text.pop_back();
    const auto lines = Lines(RunSim(text, again).out);
    ASSERT_FALSE(lines.empty());
    std::string summary = "Game over on 1/1/" + state.at("date").get<std::string>().substr(0, 4);
    summary += outcome.at("won").get<bool>() ? ": won, rank " : ": lost, rank ";
    summary += std::to_string(outcome.at("rank").get<int>());
    summary += " of 5, credits ";
    EXPECT_EQ(lines.back().rfind(summary, 0), 0u) << lines.back();
}

TEST(SimRunner, TheJsonHoldsTheWholeGame) {
    const auto r = RunSim({"--json", "--years", "3", "--difficulty", "2", "--opponents", "7"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto state = nlohmann::json::parse(r.out);  // one document, and nothing else
    for (const char* key :
         {"date", "marketCondition", "wealthTier", "industries", "companies", "user", "opponents",
          "eliminated", "offers", "lotteries", "rngDays", "outcome"}) {
        EXPECT_TRUE(state.contains(key)) << key;
    }
    EXPECT_EQ(state.at("date"), "2021-01-01");
    EXPECT_TRUE(state.at("outcome").is_null());
    EXPECT_EQ(state.at("industries").size(), 5u);
    ASSERT_EQ(state.at("companies").size(), 25u);
    for (const char* key :
         {"name", "share", "brandValue", "marketingPercentage", "competitionPercentage",
          "productSalesPercentage", "price", "availableShares"}) {
        EXPECT_TRUE(state.at("companies")[0].contains(key)) << key;
    }
    // Still playing or eliminated, every opponent is there.
    EXPECT_EQ(state.at("opponents").size() + state.at("eliminated").size(), 7u);
    EXPECT_FALSE(state.at("eliminated").empty());

    std::vector<nlohmann::json> players = {state.at("user")};
    for (const auto& p : state.at("opponents")) {
        players.push_back(p);
    }
    for (const auto& p : players) {
        for (const char* key : {"name", "cash", "debt", "worth", "history", "loan", "mortgages",
                                "properties", "management"}) {
            EXPECT_TRUE(p.contains(key)) << key;
        }
        EXPECT_EQ(p.at("holdings").size(), 25u);
        EXPECT_EQ(p.at("prestige").size(), 8u);
    }
    EXPECT_EQ(state.at("user").at("name"), "You");
    // The opponents buy houses on mortgages from the first year on.
    bool anyProperty = false;
    for (const auto& p : state.at("opponents")) {
        for (const auto& home : p.at("properties")) {
            anyProperty = true;
            for (const char* key : {"kind", "value", "rent", "mortgage"}) {
                EXPECT_TRUE(home.contains(key)) << key;
            }
        }
    }
    EXPECT_TRUE(anyProperty);
    EXPECT_FALSE(state.at("offers").at("houses").empty());
    EXPECT_FALSE(state.at("offers").at("apartments").empty());
    EXPECT_GT(state.at("lotteries").at("good").get<int>(), 0);
}

TEST(SimRunner, ARunAskedPastTheCalendarStopsOnItsLastDay) {
    const std::string message =
        "velmor-sim: the calendar ends on 12/31/9999: the game stops there\n";
    const struct {
        std::vector<std::string> length;
        bool past;
    } cases[] = {
        {{"--days", "2"}, false},  // to the last day exactly
        {{"--days", "3"}, true},
        {{"--years", "1"}, true},
    };
    for (const auto& c : cases) {
        const std::string shown = ::testing::PrintToString(c.length);
        // A sandbox game saved two days before the end of the calendar.
        const support::TempFolder data("sim");
        Game saved(-1, 3);
        saved.date = engine::Date(9999, 12, 29);
        ASSERT_TRUE(engine::Files::ReplaceAtomically(data / "saveGame.velmor",
                                                     SaveFormat::Snapshot(saved)));

        std::vector<std::string> args = {"--resume"};
        args.insert(args.end(), c.length.begin(), c.length.end());
        const auto r = RunSim(args, data);
        EXPECT_EQ(r.status, 0) << shown << ": " << r.err;
        EXPECT_EQ(r.err, c.past ? message : "") << shown;
        const auto lines = Lines(r.out);
        ASSERT_FALSE(lines.empty()) << shown;
        EXPECT_EQ(lines.back().rfind("Stopped on 12/31/9999, still playing", 0), 0u)
            << lines.back();
        EXPECT_NE(lines.back().find(", 2 days played"), std::string::npos) << lines.back();

        // The game was saved on its last day: it loads, and resuming it plays no day.
        const auto loaded = RunSim({"--load", (data / "saveGame.velmor").string()}, data);
        EXPECT_EQ(loaded.status, 0) << shown << ": " << loaded.err;
        EXPECT_EQ(loaded.out.rfind("12/31/9999  cash ", 0), 0u) << loaded.out;
        const auto again = RunSim({"--resume", "--days", "5"}, data);
        EXPECT_EQ(again.status, 0) << shown << ": " << again.err;
        EXPECT_EQ(again.err, message) << shown;
        EXPECT_NE(again.out.find("Stopped on 12/31/9999, still playing"), std::string::npos)
            << again.out;
        EXPECT_NE(again.out.find(", 0 days played"), std::string::npos) << again.out;
    }
}

}  // namespace
}  // namespace velmor::sim

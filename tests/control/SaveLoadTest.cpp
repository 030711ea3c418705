/*
 * Checks that a game survives being written and read back, and that a save which cannot be used
 * still lets a new game start. Some tests stay in memory, turning a Game into bytes with
 * SaveFormat::Snapshot and back with SaveFormat::Restore. Others go through SaveLoad or a
 * GameHandler, then look at the disk and at the outcome left in GameSession::Active().lastLoad.
 * The session, storage, preferences, scheduler and random draws are shared by the whole process,
 * so the fixture sets them up around each test. After a controller's Create() the session path
 * must be pointed back at the temporary folder before anything is saved.
 */
#include "control/SaveLoad.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <limits>

#include "control/GameHandler.h"
#include "control/SaveFormat.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "engine/Storage.h"
#include "nrbf/Graph.h"
#include "nrbf/Writer.h"
#include "support/FileSizeLimit.h"
#include "support/GameDump.h"
#include "support/TempFolder.h"

namespace velmor {
namespace {

using engine::Date;
using engine::Preferences;

// Gives each test its own save folder, preferences held in memory and a fixed random seed. The
// seed matters beyond repeatability: some tests index into mortgages, homes and eliminated players
// that only exist because the played game unfolds the same way each run.
class SaveLoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Storage::Reset();
        Preferences::UseMemoryOnly();
        engine::Scheduler::Main().Reset();
        // SaveLoad::File() lies under this path, so the tests read and write in the temporary
        // folder. The folder is a member and therefore already exists when SetUp runs.
        GameSession::Active().path = data.Path().string();
        engine::Random::Seed(2030);
    }
    void TearDown() override {
        // Background writes have to finish first, because the folder they write into is removed
        // when the fixture's members are destroyed, right after TearDown.
        SaveLoad::WaitForWrites();
        Preferences::UseMemoryOnly();
        engine::Storage::Reset();
        // The session outlives the test, while a GameHandler local to a test is already gone here,
        // so no save callback may stay behind for the next test.
        GameSession::Active().autoSave = nullptr;
        engine::Scheduler::Main().Reset();
    }

    // A game played for some days by the rules, with every kind of holding and debt.
    static std::shared_ptr<Game> PlayedGame(int days) {
        auto game = std::make_shared<Game>(2, 12);
        // The session and the caller share this one game. It stays the current game after the
        // return, so calling PlayedGame twice in a test leaves the second one current.
        GameSession::Active().current = game;
        for (int day = 0; day < days; ++day) {
            game->CallNewDay();
            // Buys on day 0 and every 40 days after, and day % 25 spreads the share purchases:
            // days 0, 40, 80, 120 and 160 pick companies 0, 15, 5, 20 and 10, and day 200 starts
            // again at 0.
            if (day % 40 == 0) {
                game->BuyHouse(0);
                game->BuyApartment(0);
                game->BuyStocks(50'000, day % 25);
                // A loan is taken only when the rules allow one, so the number of loans depends on
                // how the game went and not just on the number of days.
                if (game->user.CanGetLoan()) {
                    game->user.GetLoan(10'000, game->marketCondition);
                }
            }
        }
        return game;
    }

    // Goes through the save bytes without touching the disk. A refusal is reported here with its
    // reason, but the null is still returned, so callers assert on the result before using it.
    static std::shared_ptr<Game> RoundTrip(const Game& game) {
        std::string error;
        auto back = SaveFormat::Restore(SaveFormat::Snapshot(game), error);
        EXPECT_EQ(error, "");
        return back;
    }

    // Captures log output for the whole test, which lets a test check what was logged about a
    // refused save.
    engine::LogCapture log;
    support::TempFolder data{"saves"};
};

TEST_F(SaveLoadTest, AGameReadsBackAsItWasSaved) {
    const auto game = PlayedGame(900);
    // Without a mortgage in the played game, the comparison below would pass without having
    // covered debts.
    ASSERT_FALSE(game->user.mortgages.empty());
    const auto back = RoundTrip(*game);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(support::GameDump(*back), support::GameDump(*game));
    // Saving what was read gives the same bytes again.
    EXPECT_EQ(SaveFormat::Snapshot(*back), SaveFormat::Snapshot(*game));
}

TEST_F(SaveLoadTest, APropertysMortgageIsStillTheOneInItsOwnersList) {
    const auto game = PlayedGame(200);
    const auto back = RoundTrip(*game);
    ASSERT_NE(back, nullptr);
    int shared = 0;
    for (const auto& home : back->user.realEstate->usersHomes) {
        if (home->GetMortgage()) {
            const auto& list = back->user.mortgages;
            // Compares pointers, not figures: a home restored with its own copy of an equal
            // mortgage would fail. Home and owner must share one object, or a change made through
            // one would not show in the other.
            EXPECT_NE(std::find(list.begin(), list.end(), home->GetMortgage()), list.end());
            ++shared;
        }
    }
    // The loop checks nothing if no restored home has a mortgage, so at least one must have been
    // found.
    EXPECT_GT(shared, 0);
}

TEST_F(SaveLoadTest, AResumedGameContinuesExactlyAsTheOriginal) {
    const auto original = PlayedGame(500);
    const auto resumed = RoundTrip(*original);
    ASSERT_NE(resumed, nullptr);
    // Taken after both games exist, since playing the first one used up draws. Either game can
    // then start from this same point in the random sequence.
    const engine::Random::State draws = engine::Random::GetState();
    for (const auto& game : {original, resumed}) {
        // Rewinds the draws for each game in turn. Without it the second game would continue where
        // the first one's 400 days left off, and the two would differ even after a perfect
        // restore.
        engine::Random::SetState(draws);
        GameSession::Active().current = game;
        for (int day = 0; day < 400; ++day) {
            game->CallNewDay();
        }
    }
    EXPECT_EQ(support::GameDump(*resumed), support::GameDump(*original));
}

TEST_F(SaveLoadTest, TheNewYearSaveResumesOnTheNextDay) {
    GameHandler controller;  // the yearly save goes through the controller
    auto game = std::make_shared<Game>(2, 12);
    GameSession::Active().current = game;
    // The date is tested before each step, so the loop stops as soon as 1 January 2020 is reached.
    // From 1 January 2018 that takes 730 calls, two years of 365 days.
    while (!(game->date.Year() == 2020 && game->date.Day() == 1 && game->date.Month() == 1)) {
        game->CallNewDay();
    }
    // The yearly save was taken during the first of January, after the elimination and
    // before that month's start.
    SaveLoad::WaitForWrites();
    const auto saved = SaveLoad::LoadGame();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(GameSession::Active().lastLoad, SaveLoad::LoadOutcome::Loaded);
    EXPECT_EQ(saved->date, engine::Date(2020, 1, 1));
    // Equal counts show that the save already holds the elimination made on that day, so resuming
    // does not have to repeat it.
    EXPECT_EQ(saved->EliminatedPlayers.size(), game->EliminatedPlayers.size());
    // One step must lead to 2 January. Landing on the first again would mean the resumed game
    // plays the day of the save twice.
    saved->CallNewDay();
    EXPECT_EQ(saved->date, engine::Date(2020, 1, 2));
}

TEST_F(SaveLoadTest, LoadWithoutASaveStartsANewGame) {
    GameHandler controller;
    // An absent file is an ordinary first start: it has its own outcome, NoFile, distinct from
    // Damaged, and still leaves a playable game in the session.
    controller.Load();
    EXPECT_EQ(GameSession::Active().lastLoad, SaveLoad::LoadOutcome::NoFile);
    ASSERT_NE(GameSession::Active().current, nullptr);
    EXPECT_EQ(GameSession::Active().current->date, engine::Date(2018, 1, 1));
}

TEST_F(SaveLoadTest, ADamagedSaveIsKeptAsideAndANewGameStarts) {
    const std::string garbage = "\x00\x01\x00\x00\x00 not a game";
    ASSERT_TRUE(engine::Files::ReplaceAtomically(SaveLoad::File(), garbage));
    GameHandler controller;
    controller.Load();
    EXPECT_EQ(GameSession::Active().lastLoad, SaveLoad::LoadOutcome::Damaged);
    ASSERT_NE(GameSession::Active().current, nullptr);
    EXPECT_FALSE(engine::Files::Exists(SaveLoad::File()));
    EXPECT_EQ(engine::Files::ReadAll(GameSession::Active().damagedKeptAt), garbage);
    EXPECT_TRUE(log.Contains("damaged"));

    // A file of the right format that holds something else is damaged too.
    nrbf::Graph other;
    // The graph is well formed and uses the right library name, but its root is a Player where a
    // game is expected. Restore must check what the root is and give a reason, not just parse the
    // bytes.
    nrbf::ClassObject& root = other.AddClass("Player", SaveFormat::kLibrary);
    other.SetRoot(root);
    std::string error;
    EXPECT_EQ(SaveFormat::Restore(nrbf::Writer::Write(root), error), nullptr);
    EXPECT_NE(error, "");
}

TEST_F(SaveLoadTest, EveryCutOfASaveIsDamagedNotACrash) {
    const std::string bytes = SaveFormat::Snapshot(*PlayedGame(60));
    std::string error;
    // Starts with no bytes at all and grows by 7, which keeps the run short while the cuts still
    // fall at varied places inside records. The bound is strict, so the complete save, which would
    // load, is never among the cuts.
    for (std::size_t cut = 0; cut < bytes.size(); cut += 7) {
        EXPECT_EQ(SaveFormat::Restore(std::string_view(bytes).substr(0, cut), error), nullptr)
            << cut;
    }
}

TEST_F(SaveLoadTest, AFailedWriteLeavesThePreviousSaveWhole) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "a page has no file-size limit to fail a write with";
#endif
    const auto first = PlayedGame(30);
    ASSERT_TRUE(SaveLoad::SaveGame(first));
    const auto before = engine::Files::ReadAll(SaveLoad::File());
    ASSERT_TRUE(before.has_value());

    // A disk that fills up halfway through the next save.
    const auto later = PlayedGame(400);
    bool saved = true;
    {
        // Half the size of the earlier save is too little for the later one, so the write fails
        // partway. The limit ends with this block, so the reads and the second save below run
        // without it.
        const support::FileSizeLimit full(before->size() / 2);
        saved = SaveLoad::SaveGame(later);
    }

    EXPECT_FALSE(saved);
    EXPECT_EQ(engine::Files::ReadAll(SaveLoad::File()), before);
    // The save is the only name left in the folder, so the failed attempt left no partial file
    // beside it.
    EXPECT_EQ(data.Names(), std::set<std::string>{"saveGame.velmor"});
    // The player is told, and told no more once a save lands again.
    ASSERT_EQ(engine::Storage::NotKept().size(), 1u);
    EXPECT_NE(engine::Storage::NotKept()[0].find("could not be saved"), std::string::npos);
    ASSERT_TRUE(SaveLoad::SaveGame(later));
    EXPECT_TRUE(engine::Storage::NotKept().empty());
}

TEST_F(SaveLoadTest, WhatIsNoPlainFileIsKeptAsideNeverWaitedOn) {
    // Opening a fifo for reading normally blocks until something opens it for writing, and nothing
    // here ever does. A loader that simply opened the path would hang the program at start.
    const auto fifo = [](const std::filesystem::path& at) {
        ASSERT_EQ(mkfifo(at.c_str(), 0600), 0);
    };
    // /dev/zero can be read without end, so reading until the end of the file would never finish.
    const auto zeros = [](const std::filesystem::path& at) {
        std::filesystem::create_symlink("/dev/zero", at);
    };
    // The target does not exist, so a check that follows links would report no file at all. The
    // link itself still occupies the save's name and has to be moved away.
    const auto nowhere = [](const std::filesystem::path& at) {
        std::filesystem::create_symlink("no-such-file", at);
    };
    // The unary plus turns each lambda into a plain function pointer. Lambdas have distinct types,
    // and the braced list needs a single one.
    for (const auto& make : {+fifo, +zeros, +nowhere}) {
        make(SaveLoad::File());
        GameHandler controller;
        controller.Load();
        EXPECT_EQ(GameSession::Active().lastLoad, SaveLoad::LoadOutcome::Damaged);
        ASSERT_NE(GameSession::Active().current, nullptr);
        EXPECT_EQ(GameSession::Active().current->date, engine::Date(2018, 1, 1));
        // symlink_status looks at the link itself. Plain exists() follows it, and would report the
        // dangling link as gone even if it were still there.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(SaveLoad::File())));
        EXPECT_TRUE(std::filesystem::exists(
            std::filesystem::symlink_status(GameSession::Active().damagedKeptAt)));
        // Removes the entry that was kept aside, not what a link points to, so the next case
        // starts without leftovers from this one.
        std::filesystem::remove(GameSession::Active().damagedKeptAt);
    }
}

TEST_F(SaveLoadTest, AFinishedGameIsNeverResumedToPayItsCreditsAgain) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "a page has no file-size limit to fail a write with";
#endif
    // This test needs preferences on disk, because it later asks what a fresh start would find
    // there. The fixture goes back to memory in TearDown.
    Preferences::Use(data / "preferences.json");
    GameHandler controller;
    controller.Create();
    GameSession::Active().path = data.Path().string();
    controller.NewGame();
    for (int day = 0; day < 20; ++day) {
        GameSession::Active().current->CallNewDay();
    }
    ASSERT_TRUE(SaveLoad::SaveGame(GameSession::Active().current));
    const auto finished = engine::Files::ReadAll(SaveLoad::File());

    // The credits and the profile fit on the disk; the next game's save does not.
    {
        const support::FileSizeLimit full(4096);
        // The finished game's credits are recorded and a new game begins, but its save does not
        // fit. The old save therefore stays on disk next to a profile that has already been paid,
        // which is the state the rest of the test starts from.
        controller.GameOver(3, true, 1);
    }
    EXPECT_EQ(engine::Files::ReadAll(SaveLoad::File()), finished);
    EXPECT_FALSE(engine::Storage::NotKept().empty());

    // The next start reads what reached the disk, and never plays the finished game again.
    Preferences::Use(data / "preferences.json");
    // Opening the same file again makes these values come from the disk and not from memory. The 3
    // credits given to GameOver are there once, with one game counted.
    EXPECT_EQ(Preferences::GetFloat("Credits"), 3.0f);
    EXPECT_EQ(Preferences::GetInt("gamesPlayed"), 1);
    controller.Load();
    // The file is whole and readable, so Finished is a separate outcome from Damaged. The save is
    // removed and a game dated 1 January 2018 takes its place, which leaves nothing to finish a
    // second time.
    EXPECT_EQ(GameSession::Active().lastLoad, SaveLoad::LoadOutcome::Finished);
    EXPECT_EQ(GameSession::Active().current->date, engine::Date(2018, 1, 1));
    EXPECT_FALSE(engine::Files::Exists(SaveLoad::File()));

    // A save of a game that goes on is resumed as ever.
    GameSession::Active().current->CallNewDay();
    ASSERT_TRUE(SaveLoad::SaveGame(GameSession::Active().current));
    controller.Load();
    EXPECT_EQ(GameSession::Active().lastLoad, SaveLoad::LoadOutcome::Loaded);
}

TEST_F(SaveLoadTest, SavesLandInTheOrderTheyWereTaken) {
    const auto game = PlayedGame(10);
    // Queues 30 background saves while the game keeps moving. After 10 + 30 days the date is 10
    // February 2018, and a queued write landing after the final SaveGame would bring back an
    // earlier one.
    for (int day = 0; day < 30; ++day) {
        SaveLoad::SaveInBackground(game);
        game->CallNewDay();
    }
    ASSERT_TRUE(SaveLoad::SaveGame(game));  // the last one taken wins
    const auto back = SaveLoad::LoadGame();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->date, game->date);
}

TEST_F(SaveLoadTest, TheControllerSavesOnPauseAndQuitAndAtAGameEnd) {
    GameHandler controller;
    controller.Create();
    GameSession::Active().path = data.Path().string();  // waking took the program's data folder
    // The session may still hold a game from an earlier test, and the pause below must find none.
    GameSession::Active().current = nullptr;
    engine::Component::NotifyPause(true);  // no game: nothing written
    SaveLoad::WaitForWrites();
    EXPECT_FALSE(engine::Files::Exists(SaveLoad::File()));

    controller.NewGame();
    const auto game = GameSession::Active().current;
    game->CallNewDay();
    engine::Component::NotifyPause(true);
    // Loads straight after the pause with no WaitForWrites, so the save made on pausing must
    // already be visible to LoadGame.
    auto back = SaveLoad::LoadGame();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->date, engine::Date(2018, 1, 2));

    game->CallNewDay();
    engine::Component::NotifyQuit();
    back = SaveLoad::LoadGame();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->date, engine::Date(2018, 1, 3));

    // At a game end the fresh game is saved at once: resuming never returns to the old one.
    controller.GameOver(1, false, 5);
    back = SaveLoad::LoadGame();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->date, engine::Date(2018, 1, 1));
    // The local pointer keeps the old game alive, so a new game cannot reuse its address and the
    // comparison is reliable.
    EXPECT_NE(GameSession::Active().current, game);
}

// ---- Values no game can hold ------------------------------------------------------------

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A saved game changed in one member, as a damaged or edited file would hold it.
struct OneValue {
    // Matched as a substring, so a case may stop before a bound it does not want to fix. In the
    // cases that must load it only labels the trace.
    const char* reason;  // a part of the reason the file is refused
    std::function<void(Game&)> set;
};

// The game as read back from its save after the case's change, and the reader's reason
// when it refuses it.
std::shared_ptr<Game> WithOneValue(const Game& game, const OneValue& c, std::string& error) {
    // The first round trip makes an independent copy, so a change never reaches the played game
    // that the other cases share. Snapshot writes the changed value as it is, and the second
    // Restore is the one being tested.
    auto copy = SaveFormat::Restore(SaveFormat::Snapshot(game), error);
    // A failure here also ends in a null result, which a caller expecting a refusal would take for
    // success. This check makes the test fail anyway.
    EXPECT_NE(copy, nullptr) << error;
    if (copy == nullptr) {
        return nullptr;
    }
    c.set(*copy);
    return SaveFormat::Restore(SaveFormat::Snapshot(*copy), error);
}

TEST_F(SaveLoadTest, AValueNoGameCanHoldMakesTheSaveDamagedNamingTheMember) {
    const auto played = PlayedGame(900);
    // The cases index element 0 of these lists, so an empty one must stop the test before they
    // run. The opponent counts in the reasons, 11 playing and 1 eliminated, also rely on this
    // exact 900-day game.
    ASSERT_FALSE(played->EliminatedPlayers.empty());
    ASSERT_FALSE(played->user.mortgages.empty());
    ASSERT_FALSE(played->user.realEstate->usersHomes.empty());
    const OneValue cases[] = {
        // The whole game.
        {"numAIs is 2147483647, outside 1 to 40",
         [](Game& g) { g.numAIs = std::numeric_limits<int>::max(); }},
        {"numAIs is -1, outside 1 to 40", [](Game& g) { g.numAIs = -1; }},
        {"numAIs is 0, outside 1 to 40", [](Game& g) { g.numAIs = 0; }},
        {"numAIs is 41, outside 1 to 40", [](Game& g) { g.numAIs = Game::kMostOpponents + 1; }},
        {"numAIs is 13, but the game has 12 opponents: 11 playing and 1 eliminated",
         [](Game& g) { g.numAIs = 13; }},
        {"numAIs is 12, but the game has 11 opponents: 10 playing and 1 eliminated",
         [](Game& g) { g.AIs.pop_back(); }},
        {"difficulty is 99, outside -1 to 4", [](Game& g) { g.difficulty = 99; }},
        {"difficulty is -2, outside -1 to 4", [](Game& g) { g.difficulty = -2; }},
        {"date is 1/1/1, outside 1/1/2018 to 12/31/9999", [](Game& g) { g.date = Date(); }},
        {"date is 12/31/2017, outside", [](Game& g) { g.date = Date(2017, 12, 31); }},
        {"daysThisMonth is -5, outside 28 to 31", [](Game& g) { g.daysThisMonth = -5; }},
        {"daysThisMonth is 32, outside 28 to 31", [](Game& g) { g.daysThisMonth = 32; }},
        {"rngDays is -1, outside 0 to", [](Game& g) { g.rngDays = -1; }},
        // One more day than the game has played since 1 January 2018.
        {"rngDays is 901, outside 0 to 900", [](Game& g) { g.rngDays = 901; }},
        {"marketMaxConditionMonths is -1, outside 0 to",
         [](Game& g) { g.marketMaxConditionMonths = -1; }},
        {"marketMaxConditionMonths is 31, outside 0 to 30",
         [](Game& g) { g.marketMaxConditionMonths = 31; }},
        {"marketCondition is not a number", [](Game& g) { g.marketCondition = kNaN; }},
        {"marketCondition is 1.5, outside 0 to 1", [](Game& g) { g.marketCondition = 1.5; }},
        {"marketCondition is -0.25, outside 0 to 1", [](Game& g) { g.marketCondition = -0.25; }},
        {"RealEstateCheckpoint is 8, outside 0 to 7", [](Game& g) { g.RealEstateCheckpoint = 8; }},
        {"RealEstateCheckpoint is not a number", [](Game& g) { g.RealEstateCheckpoint = kNaN; }},
        // The players.
        {"user.money is not a number", [](Game& g) { g.user.money = kNaN; }},
        {"user.money is infinite", [](Game& g) { g.user.money = kInfinity; }},
        {"user.money is minus infinite", [](Game& g) { g.user.money = -kInfinity; }},
        {"AIs[3].worth is not a number", [](Game& g) { g.AIs[3].worth = kNaN; }},
        {"EliminatedPlayers[0].money is infinite",
         [](Game& g) { g.EliminatedPlayers[0].money = kInfinity; }},
        {"user.worthHistorical[1] is infinite",
         [](Game& g) {
             // The bad value comes second, after a valid one, so the reader has to check every
             // entry and name the right index.
             g.user.worthHistorical = {1, kInfinity};
         }},
        {"user.worthHistorical is 42 net worths long, more than 41",
         [](Game& g) { g.user.worthHistorical.assign(42, 1e6); }},
        {"user.LuckyPrestige is not a number", [](Game& g) { g.user.LuckyPrestige = kNaN; }},
        {"user.stocks[3] is -1, outside 0 to 10000000000", [](Game& g) { g.user.stocks[3] = -1; }},
        {"AIs[0].stocks[24] is 10000000001, outside 0 to 10000000000",
         [](Game& g) { g.AIs[0].stocks[24] = 10'000'000'001; }},
        // Debts.
        {"user.mortgages[0].principle is not a number",
         [](Game& g) { g.user.mortgages[0]->principle = kNaN; }},
        {"user.mortgages[0].interestRate is infinite",
         [](Game& g) { g.user.mortgages[0]->interestRate = kInfinity; }},
        {"user.mortgages[0].remainingMonths is 361, outside -95424 to 360",
         [](Game& g) { g.user.mortgages[0]->remainingMonths = 361; }},
        {"user.mortgages[0].remainingMonths is -9223372036854775808, outside",
         [](Game& g) {
             // The lowest 64-bit value tests the far end of the type, while the -95425 case tests
             // one step past the limit.
             g.user.mortgages[0]->remainingMonths = std::numeric_limits<std::int64_t>::min();
         }},
        {"user.mortgages[0].remainingMonths is -95425, outside -95424 to 360",
         [](Game& g) { g.user.mortgages[0]->remainingMonths = -95'425; }},
        // Property.
        {"user.realEstate.usersHomes[0].actualValue is not a number",
         [](Game& g) { g.user.realEstate->usersHomes[0]->actualValue = kNaN; }},
        {"availableHouses[0].baseValue is infinite",
         [](Game& g) { g.availableHouses[0]->baseValue = kInfinity; }},
        {"availableApartments[0].baseIncome is not a number",
         [](Game& g) { g.availableApartments[0]->baseIncome = kNaN; }},
        {"availableHouses[1].iconIndex is 30, outside 0 to 29",
         [](Game& g) { g.availableHouses[1]->iconIndex = 30; }},
        {"availableApartments[0].iconIndex is -1, outside 0 to 29",
         [](Game& g) { g.availableApartments[0]->iconIndex = -1; }},
        {"user.realEstate.management.officeLevel is -1, outside 0 to",
         [](Game& g) { g.user.realEstate->management.officeLevel = -1; }},
        {"user.realEstate.management.officeLevel is 2147483647, outside 0 to 429496728",
         [](Game& g) {
             g.user.realEstate->management.officeLevel = std::numeric_limits<int>::max();
         }},
        {"user.realEstate.management.employees is -1, below 0",
         [](Game& g) { g.user.realEstate->management.employees = -1; }},
        {"user.realEstate.management.efficiency is 1.5, outside 0 to 1",
         [](Game& g) { g.user.realEstate->management.efficiency = 1.5f; }},
        {"AIs[2].realEstate.management.efficiency is not a number",
         [](Game& g) {
             // Efficiency is stored as a float, so this takes the float NaN and not the double
             // constant used elsewhere.
             g.AIs[2].realEstate->management.efficiency = std::numeric_limits<float>::quiet_NaN();
         }},
        // The market.
        {"businesses.Energy.baseValue is infinite",
         [](Game& g) { g.businesses.Energy.baseValue = kInfinity; }},
        {"businesses.Retail.totalValue is not a number",
         [](Game& g) { g.businesses.Retail.totalValue = kNaN; }},
        {"businesses.Automotive.businesses[2].stockPrice is not a number",
         [](Game& g) { g.businesses.Automotive.businesses[2].stockPrice = kNaN; }},
        {"businesses.Technology.businesses[4].marketingPercentage is infinite",
         [](Game& g) { g.businesses.Technology.businesses[4].marketingPercentage = kInfinity; }},
        {"businesses.Energy.businesses[0].percentage is 1.5, outside 0 to 1",
         [](Game& g) { g.businesses.Energy.businesses[0].percentage = 1.5; }},
        {"businesses.Pharmaceutical.businesses[1].brandValue is -1, below 0",
         [](Game& g) { g.businesses.Pharmaceutical.businesses[1].brandValue = -1; }},
        {"businesses.Retail.businesses[3].availableStocks is -1, outside 0 to 10000000000",
         [](Game& g) { g.businesses.Retail.businesses[3].availableStocks = -1; }},
        {"businesses.Retail.businesses[3].availableStocks is 10000000001, outside",
         [](Game& g) { g.businesses.Retail.businesses[3].availableStocks = 10'000'000'001; }},
    };
    for (const OneValue& c : cases) {
        SCOPED_TRACE(c.reason);
        std::string error;
        EXPECT_EQ(WithOneValue(*played, c, error), nullptr);
        // A null result alone could come from some other check. Finding the expected text proves
        // that the changed member caused the refusal.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// The counterpart to the refused values: most of these sit on or near a limit, so a check
// tightened by one step would reject a game that play can reach.
TEST_F(SaveLoadTest, AGameAtTheEdgesOfWhatPlayReachesLoads) {
    const auto played = PlayedGame(900);
    const OneValue cases[] = {
        {"the last day of the calendar",
         [](Game& g) {
             g.date = Date(9999, 12, 31);
             // Set together with the date so the month length agrees with December's 31 days.
             g.daysThisMonth = 31;
         }},
        {"the worst market", [](Game& g) { g.marketCondition = 0; }},
        {"the best market, for as long as the game has run",
         [](Game& g) {
             // Both values are at their upper limits for this game. 900 days from 1 January 2018
             // end on 19 June 2020, in the thirtieth calendar month, and 31 is refused above.
             g.marketCondition = 1;
             g.marketMaxConditionMonths = 30;
         }},
        {"no event for as long as the game has run", [](Game& g) { g.rngDays = 900; }},
        {"cash and net worth far below zero",
         [](Game& g) {
             g.user.money = -1e15;
             g.user.worth = -2e15;
             // A history filled to kHistoryLength must load, and its entries may be negative. Only
             // values that are not finite, or a list that is too long, are refused.
             g.AIs[0].worthHistorical.assign(Player::kHistoryLength, -1e15);
         }},
        {"amounts a long game grows to",
         [](Game& g) {
             // Enormous but still finite, since a double reaches about 1.8e308. Amounts like this
             // have no upper limit other than being finite.
             g.AIs[1].money = 1e300;
             g.businesses.Technology.baseValue = 1e250;
             g.user.debt = std::numeric_limits<std::int64_t>::max();
         }},
        {"a whole company in one hand, none left to buy",
         [](Game& g) {
             // Ten billion shares is the most a holding may have, and one more is refused above.
             // The company's own count drops to 0 to match, so no shares are counted twice.
             g.user.stocks[7] = 10'000'000'000;
             g.businesses.BusinessAt(7).availableStocks = 0;
             g.businesses.BusinessAt(7).percentage = 1;
         }},
        {"a debt run past its term", [](Game& g) { g.user.mortgages[0]->remainingMonths = -12; }},
        {"staff kept when the office was bought again",
         [](Game& g) {
             PropertyManagement& office = g.user.realEstate->management;
             office.ownCompany = true;
             office.officeLevel = 1;
             // Forty staff in a level 1 office must load, so the reader may not tie the number of
             // employees to the office level.
             office.employees = 40;
             office.efficiency = 0.001f;
         }},
        {"the endless game", [](Game& g) { g.difficulty = -1; }},
        {"the hardest game", [](Game& g) { g.difficulty = 4; }},
        {"the highest wealth tier", [](Game& g) { g.RealEstateCheckpoint = 7; }},
    };
    for (const OneValue& c : cases) {
        SCOPED_TRACE(c.reason);
        std::string error;
        EXPECT_NE(WithOneValue(*played, c, error), nullptr);
        // An accepted save must leave no reason behind, so a reader that complains but still
        // returns a game fails here.
        EXPECT_EQ(error, "");
    }
}

TEST_F(SaveLoadTest, ASaveHoldingAValueNoGameCanHoldIsKeptAsideAndANewGameStarts) {
    auto game = PlayedGame(100);
    // Changed only after play has ended, so the days run on valid data and just the saved bytes
    // carry the bad count.
    game->numAIs = -1;
    const std::string bytes = SaveFormat::Snapshot(*game);
    ASSERT_TRUE(engine::Files::ReplaceAtomically(SaveLoad::File(), bytes));
    GameHandler controller;
    // Takes the controller's whole path and not Restore alone: a file that parses but holds an
    // impossible value must be treated like an unreadable one.
    controller.Load();
    EXPECT_EQ(GameSession::Active().lastLoad, SaveLoad::LoadOutcome::Damaged);
    ASSERT_NE(GameSession::Active().current, nullptr);
    EXPECT_EQ(GameSession::Active().current->date, engine::Date(2018, 1, 1));
    EXPECT_FALSE(engine::Files::Exists(SaveLoad::File()));
    // The file kept aside has to match byte for byte, so moving it away loses nothing of what the
    // player had.
    EXPECT_EQ(engine::Files::ReadAll(GameSession::Active().damagedKeptAt), bytes);
    // The log names the member and its value, which is how someone can tell why the save was
    // refused.
    EXPECT_TRUE(log.Contains("numAIs is -1"));
}

}  // namespace
}  // namespace velmor

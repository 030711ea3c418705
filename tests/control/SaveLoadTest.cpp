#include "control/SaveLoad.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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

using engine::Preferences;

class SaveLoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameHandler::ResetProcessState();
        engine::Storage::Reset();
        Preferences::UseMemoryOnly();
        engine::Scheduler::Main().Reset();
        GameHandler::path = data.Path().string();
        engine::Random::Seed(2030);
    }
    void TearDown() override {
        SaveLoad::WaitForWrites();
        Preferences::UseMemoryOnly();
        engine::Storage::Reset();
        GameHandler::ResetProcessState();
        SaveLoad::autoSave = nullptr;
        engine::Scheduler::Main().Reset();
    }

    // A game played for some days by the rules, with every kind of holding and debt.
    static std::shared_ptr<Game> PlayedGame(int days) {
        auto game = std::make_shared<Game>(2, 12);
        GameHandler::current = game;
        for (int day = 0; day < days; ++day) {
            game->CallNewDay();
            if (day % 40 == 0) {
                game->BuyHouse(0);
                game->BuyApartment(0);
                game->BuyStocks(50'000, day % 25);
                if (game->user.CanGetLoan()) {
                    game->user.GetLoan(10'000, game->marketCondition);
                }
            }
        }
        return game;
    }

    static std::shared_ptr<Game> RoundTrip(const Game& game) {
        std::string error;
        auto back = SaveFormat::Restore(SaveFormat::Snapshot(game), error);
        EXPECT_EQ(error, "");
        return back;
    }

    engine::LogCapture log;
    support::TempFolder data{"saves"};
};

TEST_F(SaveLoadTest, AGameReadsBackAsItWasSaved) {
    const auto game = PlayedGame(900);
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
            EXPECT_NE(std::find(list.begin(), list.end(), home->GetMortgage()), list.end());
            ++shared;
        }
    }
    EXPECT_GT(shared, 0);
}

TEST_F(SaveLoadTest, AResumedGameContinuesExactlyAsTheOriginal) {
    const auto original = PlayedGame(500);
    const auto resumed = RoundTrip(*original);
    ASSERT_NE(resumed, nullptr);
    const engine::Random::State draws = engine::Random::GetState();
    for (const auto& game : {original, resumed}) {
        engine::Random::SetState(draws);
        GameHandler::current = game;
        for (int day = 0; day < 400; ++day) {
            game->CallNewDay();
        }
    }
    EXPECT_EQ(support::GameDump(*resumed), support::GameDump(*original));
}

TEST_F(SaveLoadTest, TheNewYearSaveResumesOnTheNextDay) {
    GameHandler controller;  // the yearly save goes through the controller
    auto game = std::make_shared<Game>(2, 12);
    GameHandler::current = game;
    while (!(game->date.Year() == 2020 && game->date.Day() == 1 && game->date.Month() == 1)) {
        game->CallNewDay();
    }
    // The yearly save was taken during the first of January, after the elimination and
    // before that month's start.
    SaveLoad::WaitForWrites();
    const auto saved = SaveLoad::LoadGame();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(SaveLoad::lastLoad, SaveLoad::LoadOutcome::Loaded);
    EXPECT_EQ(saved->date, engine::Date(2020, 1, 1));
    EXPECT_EQ(saved->EliminatedPlayers.size(), game->EliminatedPlayers.size());
    saved->CallNewDay();
    EXPECT_EQ(saved->date, engine::Date(2020, 1, 2));
}

TEST_F(SaveLoadTest, LoadWithoutASaveStartsANewGame) {
    GameHandler controller;
    controller.Load();
    EXPECT_EQ(SaveLoad::lastLoad, SaveLoad::LoadOutcome::NoFile);
    ASSERT_NE(GameHandler::current, nullptr);
    EXPECT_EQ(GameHandler::current->date, engine::Date(2018, 1, 1));
}

TEST_F(SaveLoadTest, ADamagedSaveIsKeptAsideAndANewGameStarts) {
    const std::string garbage = "\x00\x01\x00\x00\x00 not a game";
    ASSERT_TRUE(engine::Files::ReplaceAtomically(SaveLoad::File(), garbage));
    GameHandler controller;
    controller.Load();
    EXPECT_EQ(SaveLoad::lastLoad, SaveLoad::LoadOutcome::Damaged);
    ASSERT_NE(GameHandler::current, nullptr);
    EXPECT_FALSE(engine::Files::Exists(SaveLoad::File()));
    EXPECT_EQ(engine::Files::ReadAll(SaveLoad::damagedKeptAt), garbage);
    EXPECT_TRUE(log.Contains("damaged"));

    // A file of the right format that holds something else is damaged too.
    nrbf::Graph other;
    nrbf::ClassObject& root = other.AddClass("Player", SaveFormat::kLibrary);
    other.SetRoot(root);
    std::string error;
    EXPECT_EQ(SaveFormat::Restore(nrbf::Writer::Write(root), error), nullptr);
    EXPECT_NE(error, "");
}

TEST_F(SaveLoadTest, EveryCutOfASaveIsDamagedNotACrash) {
    const std::string bytes = SaveFormat::Snapshot(*PlayedGame(60));
    std::string error;
    for (std::size_t cut = 0; cut < bytes.size(); cut += 7) {
        EXPECT_EQ(SaveFormat::Restore(std::string_view(bytes).substr(0, cut), error), nullptr)
            << cut;
    }
}

TEST_F(SaveLoadTest, AFailedWriteLeavesThePreviousSaveWhole) {
    const auto first = PlayedGame(30);
    ASSERT_TRUE(SaveLoad::SaveGame(first));
    const auto before = engine::Files::ReadAll(SaveLoad::File());
    ASSERT_TRUE(before.has_value());

    // A disk that fills up halfway through the next save.
    const auto later = PlayedGame(400);
    bool saved = true;
    {
        const support::FileSizeLimit full(before->size() / 2);
        saved = SaveLoad::SaveGame(later);
    }

    EXPECT_FALSE(saved);
    EXPECT_EQ(engine::Files::ReadAll(SaveLoad::File()), before);
    EXPECT_EQ(data.Names(), std::set<std::string>{"saveGame.velmor"});
    // The player is told, and told no more once a save lands again.
    ASSERT_EQ(engine::Storage::NotKept().size(), 1u);
    EXPECT_NE(engine::Storage::NotKept()[0].find("could not be saved"), std::string::npos);
    ASSERT_TRUE(SaveLoad::SaveGame(later));
    EXPECT_TRUE(engine::Storage::NotKept().empty());
}

TEST_F(SaveLoadTest, WhatIsNoPlainFileIsKeptAsideNeverWaitedOn) {
    const auto fifo = [](const std::filesystem::path& at) {
        ASSERT_EQ(mkfifo(at.c_str(), 0600), 0);
    };
    const auto zeros = [](const std::filesystem::path& at) {
        std::filesystem::create_symlink("/dev/zero", at);
    };
    const auto nowhere = [](const std::filesystem::path& at) {
        std::filesystem::create_symlink("no-such-file", at);
    };
    for (const auto& make : {+fifo, +zeros, +nowhere}) {
        make(SaveLoad::File());
        GameHandler controller;
        controller.Load();
        EXPECT_EQ(SaveLoad::lastLoad, SaveLoad::LoadOutcome::Damaged);
        ASSERT_NE(GameHandler::current, nullptr);
        EXPECT_EQ(GameHandler::current->date, engine::Date(2018, 1, 1));
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(SaveLoad::File())));
        EXPECT_TRUE(
            std::filesystem::exists(std::filesystem::symlink_status(SaveLoad::damagedKeptAt)));
        std::filesystem::remove(SaveLoad::damagedKeptAt);
    }
}

TEST_F(SaveLoadTest, AFinishedGameIsNeverResumedToPayItsCreditsAgain) {
    Preferences::Use(data / "preferences.json");
    GameHandler controller;
    controller.Create();
    GameHandler::path = data.Path().string();
    controller.NewGame();
    for (int day = 0; day < 20; ++day) {
        GameHandler::current->CallNewDay();
    }
    ASSERT_TRUE(SaveLoad::SaveGame(GameHandler::current));
    const auto finished = engine::Files::ReadAll(SaveLoad::File());

    // The credits and the profile fit on the disk; the next game's save does not.
    {
        const support::FileSizeLimit full(4096);
        controller.GameOver(3, true, 1);
    }
    EXPECT_EQ(engine::Files::ReadAll(SaveLoad::File()), finished);
    EXPECT_FALSE(engine::Storage::NotKept().empty());

    // The next start reads what reached the disk, and never plays the finished game again.
    Preferences::Use(data / "preferences.json");
    EXPECT_EQ(Preferences::GetFloat("Credits"), 3.0f);
    EXPECT_EQ(Preferences::GetInt("gamesPlayed"), 1);
    controller.Load();
    EXPECT_EQ(SaveLoad::lastLoad, SaveLoad::LoadOutcome::Finished);
    EXPECT_EQ(GameHandler::current->date, engine::Date(2018, 1, 1));
    EXPECT_FALSE(engine::Files::Exists(SaveLoad::File()));

    // A save of a game that goes on is resumed as ever.
    GameHandler::current->CallNewDay();
    ASSERT_TRUE(SaveLoad::SaveGame(GameHandler::current));
    controller.Load();
    EXPECT_EQ(SaveLoad::lastLoad, SaveLoad::LoadOutcome::Loaded);
}

TEST_F(SaveLoadTest, SavesLandInTheOrderTheyWereTaken) {
    const auto game = PlayedGame(10);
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
    GameHandler::path = data.Path().string();  // waking took the program's data folder
    GameHandler::current = nullptr;
    engine::Component::NotifyPause(true);  // no game: nothing written
    SaveLoad::WaitForWrites();
    EXPECT_FALSE(engine::Files::Exists(SaveLoad::File()));

    controller.NewGame();
    const auto game = GameHandler::current;
    game->CallNewDay();
    engine::Component::NotifyPause(true);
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
    EXPECT_NE(GameHandler::current, game);
}

}  // namespace
}  // namespace velmor

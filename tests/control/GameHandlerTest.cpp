// The game controller: new games from the stored settings and prestige, the daily tick at
// each speed and the display it refreshes, pause and resume, the revenue boost's label, the
// end of a game with its credits and profile statistics, and the share calculator.
#include "control/GameHandler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "control/SaveFormat.h"
#include "control/SaveLoad.h"
#include "control/Truncate.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "model/Apartment.h"
#include "support/GameDump.h"
#include "support/PinnedDraws.h"
#include "support/TempFolder.h"

namespace velmor {
namespace {

using engine::Date;
using engine::Preferences;
using engine::Scheduler;
using support::PinnedDraws;

class Controller : public ::testing::Test {
  protected:
    void SetUp() override {
        Preferences::UseMemoryOnly();
        Scheduler::Main().Reset();
        engine::Random::Seed(21);
        handler = std::make_unique<GameHandler>();
        handler->Show();
    }
    void TearDown() override {
        handler.reset();
        Scheduler::Main().Reset();
    }

    // Days the current game has moved on from 1 January 2018.
    static int DaysPlayed() { return GameSession::Active().current->GetDate().DayOfYear() - 1; }

    // A new game whose clock has been started the way a game starts: the start flag
    // raised, then a frame.
    void StartedGame() {
        handler->NewGame();
        GameSession::Active().start = true;
        engine::Component::RunFrame();
    }

    static void Advance(double seconds) { Scheduler::Main().Advance(seconds); }

    // A fresh process with the same seed, for the next case.
    void Restart() {
        TearDown();
        GameSession::Active().FreshController();
        SetUp();
    }

    std::unique_ptr<GameHandler> handler;
    engine::LogCapture quiet;
};

TEST_F(Controller, ANewGameTakesTheStoredSettingsAndPrestige) {
    const char* const keys[] = {
        "StartingMoneyPrestige",          "LowerInterestRatePrestige",
        "HigherDividendPrestige",         "HigherRentPrestige",
        "EffectiveMarketingPrestige",     "EffectivePropertyManagementPrestige",
        "RealEstateAppreciationPrestige", "LuckyPrestige"};
    for (int i = 0; i < 8; ++i) {
        Preferences::SetInt(keys[i], i + 1);
    }
    Preferences::SetInt("gamesPlayed", 10);  // past the first ten: no luck bonus
    Preferences::SetInt("Difficulty", 3);
    Preferences::SetInt("numAIs", 30);

    handler->NewGame();

    const int statics[] = {GameSession::Active().StartingMoneyPrestige,
                           GameSession::Active().LowerInterestRatePrestige,
                           GameSession::Active().HigherDividendPrestige,
                           GameSession::Active().HigherRentPrestige,
                           GameSession::Active().EffectiveMarketingPrestige,
                           GameSession::Active().EffectivePropertyManagementPrestige,
                           GameSession::Active().RealEstateAppreciationPrestige,
                           GameSession::Active().LuckyPrestige};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(statics[i], i + 1) << keys[i];
    }
    EXPECT_EQ(GameSession::Active().LuckModifier, 0);
    ASSERT_NE(GameSession::Active().current, nullptr);
    const Game& game = *GameSession::Active().current;
    EXPECT_EQ(game.difficulty, 3);
    EXPECT_EQ(game.AIs.size(), 30u);
    EXPECT_EQ(game.GetDate(), Date(2018, 1, 1));
    // The user of the new game took the levels in force.
    EXPECT_EQ(game.user.StartingMoneyPrestige, 1);
    EXPECT_EQ(game.user.EffectivePropertyManagementPrestige, 6);
    EXPECT_EQ(game.user.LuckyPrestige, 8);
    // A new game does not start the clock.
    EXPECT_FALSE(GameSession::Active().playing);
    EXPECT_FALSE(handler->IsInvoking());
}

TEST_F(Controller, AStoredCountBelowOneMeansFifteenOpponents) {
    const struct {
        bool written;
        int stored;
        std::size_t opponents;
    } cases[] = {{false, 0, 15}, {true, 0, 15}, {true, -3, 15}, {true, 1, 1}, {true, 35, 35}};
    for (const auto& c : cases) {
        Preferences::DeleteAll();
        if (c.written) {
            Preferences::SetInt("numAIs", c.stored);
        }
        handler->NewGame();
        EXPECT_EQ(GameSession::Active().current->AIs.size(), c.opponents)
            << (c.written ? "stored " + std::to_string(c.stored) : std::string("never written"));
    }
    // With no saved game, resuming starts a new one from the settings.
    GameSession::Active().current = nullptr;
    handler->Load();
    ASSERT_NE(GameSession::Active().current, nullptr);
    EXPECT_EQ(GameSession::Active().current->GetDate(), Date(2018, 1, 1));
    EXPECT_EQ(GameSession::Active().current->AIs.size(), 35u);
}

TEST_F(Controller, AStoredCountAboveTheMostMeansTheMostOpponentsInAGameThatLoads) {
    for (const int stored : {Game::kMostOpponents + 1, 1000}) {
        Preferences::SetInt("numAIs", stored);
        handler->NewGame();
        const Game& game = *GameSession::Active().current;
        EXPECT_EQ(game.numAIs, Game::kMostOpponents) << stored;
        EXPECT_EQ(game.AIs.size(), static_cast<std::size_t>(Game::kMostOpponents)) << stored;
        std::string error;
        EXPECT_NE(SaveFormat::Restore(SaveFormat::Snapshot(game), error), nullptr) << error;
    }
}

TEST_F(Controller, TheFirstTenGamesBringExtraLuck) {
    Preferences::SetInt("gamesPlayed", 9);
    Preferences::SetInt("LuckyPrestige", 2);
    int sum = 0;
    for (const int bonus : {20, 49, 35}) {
        // The bonus is the first draw of a new game; the game's own draws are free.
        PinnedDraws draws({static_cast<double>(bonus)});
        handler->NewGame();
        ASSERT_EQ(draws.Taken().size(), 1u);
        EXPECT_EQ(draws.Taken()[0].lowest, 20);
        EXPECT_EQ(draws.Taken()[0].highest, 49);
        EXPECT_TRUE(draws.Taken()[0].whole);
        sum += bonus;
        EXPECT_EQ(GameSession::Active().LuckModifier, sum);
        EXPECT_EQ(GameSession::Active().current->user.LuckyPrestige, 2 + sum);
    }
    Preferences::SetInt("gamesPlayed", 10);
    handler->NewGame();
    EXPECT_EQ(GameSession::Active().LuckModifier, sum);
}

TEST_F(Controller, ANewGameIsBuiltWhileThePreviousOneIsStillCurrent) {
    // Offers read the user's wealth tier of the game in progress. Every draw at its
    // low end: a house offer's base value is the bottom of its tier's band (400,000 only
    // at the top tiers), an apartment building's size the smallest of its tier.
    const struct {
        int previousTier;  // -1: no game before
        double houseValue;
        std::int64_t units;
    } cases[] = {{-1, 150'000, 4}, {2, 150'000, 4}, {3, 150'000, 8}, {7, 400'000, 8}};
    for (const bool atGameEnd : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << (atGameEnd ? "at a game end" : "a new game")
                                              << ", tier before " << c.previousTier);
            std::shared_ptr<Game> previous;
            if (c.previousTier >= 0) {
                previous = std::make_shared<Game>();
                previous->RealEstateCheckpoint = c.previousTier;
            } else if (atGameEnd) {
                continue;
            }
            GameSession::Active().current = previous;
            PinnedDraws lowest(PinnedDraws::Rest::Lowest);
            if (atGameEnd) {
                handler->GameOver(1, false, 2);
            } else {
                handler->NewGame();
            }
            ASSERT_NE(GameSession::Active().current, previous);
            const Game& game = *GameSession::Active().current;
            ASSERT_FALSE(game.availableHouses.empty());
            ASSERT_FALSE(game.availableApartments.empty());
            // Less the month's appreciation at its lowest, a hair below nothing.
            EXPECT_NEAR(game.availableHouses[0]->GetBaseValue(), c.houseValue, c.houseValue * 1e-4);
            const auto* apartment =
                dynamic_cast<const Apartment*>(game.availableApartments[0].get());
            ASSERT_NE(apartment, nullptr);
            EXPECT_EQ(apartment->getUnits(), c.units);
        }
    }
}

TEST_F(Controller, TheStartFlagArmsTheTickOnTheNextFrame) {
    handler->NewGame();
    GameSession::Active().start = true;
    Advance(1);
    EXPECT_EQ(DaysPlayed(), 0);

    engine::Component::RunFrame();
    EXPECT_FALSE(GameSession::Active().start);
    EXPECT_TRUE(GameSession::Active().playing);
    Advance(0.199);
    EXPECT_EQ(DaysPlayed(), 0);
    Advance(0.001);
    EXPECT_EQ(DaysPlayed(), 1);
    Advance(0.204);
    EXPECT_EQ(DaysPlayed(), 1);
    Advance(0.001);
    EXPECT_EQ(DaysPlayed(), 2);
    Advance(0.205 * 10);
    EXPECT_EQ(DaysPlayed(), 12);
    // Later frames do not arm it again.
    engine::Component::RunFrame();
    Advance(0.204);
    EXPECT_EQ(DaysPlayed(), 12);
    Advance(0.001);
    EXPECT_EQ(DaysPlayed(), 13);
}

TEST_F(Controller, TheRevenueFactorFallsWithTheDifficulty) {
    const struct {
        int difficulty;
        double factor;
    } cases[] = {{-1, 1.221}, {0, 1.11}, {1, 0.999}, {2, 0.888}, {3, 0.777}, {4, 0.666}};
    for (const auto& c : cases) {
        GameSession::Active().current = std::make_shared<Game>();
        GameSession::Active().current->difficulty = c.difficulty;
        handler->Init();
        EXPECT_NEAR(GameSession::Active().RevenuePecentageModifier, c.factor, 1e-6)
            << "difficulty " << c.difficulty;
    }
    // The first factor is worked out in single precision: 1 - 1/10 is 0.9f.
    GameSession::Active().current->difficulty = 1;
    handler->Init();
    EXPECT_EQ(GameSession::Active().RevenuePecentageModifier, static_cast<double>(0.9f) * 1.11);
}

TEST_F(Controller, ATickWithoutAGameTriesAgainASecondLater) {
    handler->newDay();
    EXPECT_TRUE(handler->IsInvoking());
    Advance(0.999);
    engine::Random::Seed(4);
    GameSession::Active().current = std::make_shared<Game>(0, 2);
    Advance(0.001);
    EXPECT_EQ(DaysPlayed(), 1);
    // Once only.
    EXPECT_FALSE(handler->IsInvoking());
    Advance(5);
    EXPECT_EQ(DaysPlayed(), 1);
}

TEST_F(Controller, EveryTickRefreshesTheDisplay) {
    Preferences::SetInt("numAIs", 5);
    handler->NewGame();
    Game& game = *GameSession::Active().current;
    game.user.money = 1'234'567.4;
    game.AIs[3].money = 1e9;
    game.marketCondition = 0.7;

    handler->newDay();

    EXPECT_EQ(handler->currentDate.text, "1/2/2018");
    EXPECT_EQ(handler->currentMoney.text, "$1,234,567");
    EXPECT_EQ(handler->currentNetWorth.text, "$1.234 MIL");
    EXPECT_EQ(GameSession::Active().aiLeader, game.AIs[3].name);
    EXPECT_EQ(handler->currentAILeader.text, game.AIs[3].name);
    EXPECT_EQ(handler->currentMarketCondition.text, "Good");
    EXPECT_EQ(handler->backgroundColor.color, handler->semiGreen);
}

TEST_F(Controller, TheMarketConditionShowsAsALabelAndAColour) {
    using engine::Color;
    // The bands end at the single-precision 0.2, 0.4, 0.6 and 0.8, each a little above
    // the double: exactly 0.2 is still horrible.
    const struct {
        double condition;
        const char* label;
        Color colour;
    } cases[] = {
        {0.0, "Horrible", {1, 0, 0, 1}},         {0.2, "Horrible", {1, 0, 0, 1}},
        {0.2000001, "Bad", {1, 0.5f, 0, 1}},     {0.4, "Bad", {1, 0.5f, 0, 1}},
        {0.4000001, "Average", {1, 1, 0, 1}},    {0.6, "Average", {1, 1, 0, 1}},
        {0.6000001, "Good", {0.5f, 1, 0, 0.5f}}, {0.8, "Good", {0.5f, 1, 0, 0.5f}},
        {0.8000001, "Amazing", {0, 1, 0, 1}},    {1.0, "Amazing", {0, 1, 0, 1}},
    };
    GameSession::Active().current = std::make_shared<Game>();
    for (const auto& c : cases) {
        GameSession::Active().current->marketCondition = c.condition;
        handler->MarketCondition();
        EXPECT_EQ(handler->currentMarketCondition.text, c.label) << c.condition;
        EXPECT_EQ(handler->backgroundColor.color, c.colour) << c.condition;
    }
}

TEST_F(Controller, PauseStopsTheClockAndResumeStartsItAtOnce) {
    StartedGame();
    // Resume while playing changes nothing: the first tick still comes after 0.2 s.
    handler->Resume();
    Advance(0);
    EXPECT_EQ(DaysPlayed(), 0);
    Advance(0.2);
    EXPECT_EQ(DaysPlayed(), 1);
    handler->Resume();
    Advance(0.205);
    EXPECT_EQ(DaysPlayed(), 2);

    handler->Pause();
    EXPECT_FALSE(GameSession::Active().playing);
    EXPECT_FALSE(handler->IsInvoking());
    Advance(5);
    EXPECT_EQ(DaysPlayed(), 2);

    handler->Resume();
    EXPECT_TRUE(GameSession::Active().playing);
    Advance(0);
    EXPECT_EQ(DaysPlayed(), 3);
    Advance(0.204);
    EXPECT_EQ(DaysPlayed(), 3);
    Advance(0.001);
    EXPECT_EQ(DaysPlayed(), 4);
    handler->Resume();
    Advance(0);
    EXPECT_EQ(DaysPlayed(), 4);
    Advance(0.205 * 3);
    EXPECT_EQ(DaysPlayed(), 7);
}

TEST_F(Controller, TheClockStopsOnTheCalendarsLastDayAndTheGameIsSavedThere) {
    const support::TempFolder data("saves");
    GameSession::Active().path = data.Path().string();
    int told = 0;
    GameSession::Active().screens.calendarEnded = [&told] { ++told; };
    Preferences::SetInt("Difficulty", -1);
    Preferences::SetInt("numAIs", 3);
    StartedGame();
    GameSession::Active().current->date = Date(9999, 12, 30);

    // The last day is played as any other.
    Advance(0.2);
    EXPECT_EQ(GameSession::Active().current->GetDate(), Date::Last());
    EXPECT_EQ(told, 0);
    EXPECT_TRUE(GameSession::Active().playing);
    // The next tick stops the clock instead of stepping past it.
    Advance(0.205);
    EXPECT_EQ(GameSession::Active().current->GetDate(), Date::Last());
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(GameSession::Active().playing);
    EXPECT_FALSE(handler->IsInvoking());
    EXPECT_EQ(handler->currentDate.text, "12/31/9999");
    // Playing on finds it there again, every way the clock starts.
    handler->Resume();
    Advance(5);
    EXPECT_EQ(told, 2);
    GameSession::Active().start = true;
    engine::Component::RunFrame();
    Advance(5);
    EXPECT_EQ(told, 3);
    EXPECT_EQ(GameSession::Active().current->GetDate(), Date::Last());
    EXPECT_FALSE(handler->IsInvoking());

    // It was saved on its last day, and resuming shows it there.
    SaveLoad::WaitForWrites();
    GameSession::Active().current = nullptr;
    handler->currentDate.text.clear();
    handler->Load();
    ASSERT_EQ(GameSession::Active().lastLoad, SaveLoad::LoadOutcome::Loaded);
    EXPECT_EQ(GameSession::Active().current->GetDate(), Date::Last());
    GameSession::Active().start = true;
    engine::Component::RunFrame();
    Advance(5);
    EXPECT_EQ(told, 4);
    EXPECT_EQ(GameSession::Active().current->GetDate(), Date::Last());
    EXPECT_EQ(handler->currentDate.text, "12/31/9999");
    SaveLoad::WaitForWrites();
    GameSession::Active().autoSave = nullptr;
}

TEST_F(Controller, LeavingForTheMenuStopsTheClockAndKeepsTheDayOnDisk) {
    const support::TempFolder data("leave");
    GameSession::Active().path = data.Path().string();
    StartedGame();
    Advance(0.2 + 0.205 * 9);
    ASSERT_EQ(DaysPlayed(), 10);
    const Date left = GameSession::Active().current->GetDate();
    handler->LeaveForMenu();
    EXPECT_FALSE(GameSession::Active().playing);
    EXPECT_FALSE(handler->IsInvoking());
    Advance(5);
    EXPECT_EQ(GameSession::Active().current->GetDate(), left);

    // Resumed, the game goes on from the day it was left on.
    SaveLoad::WaitForWrites();
    GameSession::Active().current = nullptr;
    handler->Load();
    ASSERT_EQ(GameSession::Active().lastLoad, SaveLoad::LoadOutcome::Loaded);
    EXPECT_EQ(GameSession::Active().current->GetDate(), left);

    // Without a game there is nothing to keep: the clock only stops.
    ASSERT_TRUE(std::filesystem::remove(SaveLoad::File()));
    GameSession::Active().current = nullptr;
    handler->LeaveForMenu();
    SaveLoad::WaitForWrites();
    EXPECT_FALSE(std::filesystem::exists(SaveLoad::File()));
    EXPECT_FALSE(GameSession::Active().playing);
    GameSession::Active().autoSave = nullptr;
}

TEST_F(Controller, TheRevenueBoostCountsDownEveryMonth) {
    GameSession::Active().BonusRevenueMonthsRemaining = 2;
    const struct {
        int months;
        const char* text;
    } months[] = {
        {1, "Revenue Boost (1 months left)"},
        {0, "Revenue Boost"},
        {-1, "Revenue Boost"},
        {-2, "Revenue Boost"},
    };
    for (const auto& m : months) {
        GameHandler::UpdateRevenueBoostText();
        EXPECT_EQ(GameSession::Active().BonusRevenueMonthsRemaining, m.months);
        EXPECT_EQ(handler->revenueBoostText.text, m.text);
    }
    GameSession::Active().BonusRevenueMonthsRemaining = 120;
    handler->AdButton();
    EXPECT_EQ(handler->revenueBoostText.text, "Revenue Boost (120 months left)");
    // A new game has used up its first month already.
    GameSession::Active().BonusRevenueMonthsRemaining = 5;
    handler->NewGame();
    EXPECT_EQ(GameSession::Active().BonusRevenueMonthsRemaining, 4);
    EXPECT_EQ(handler->revenueBoostText.text, "Revenue Boost (4 months left)");
}

TEST_F(Controller, ANewGameAsksFirstOnlyOverASavedGameThatCanGoOn) {
    const support::TempFolder data("saves");
    GameSession::Active().path = data.Path().string();
    handler->NewGame();
    EXPECT_FALSE(GameHandler::SavedGameInProgress());  // nothing saved yet
    ASSERT_TRUE(SaveLoad::SaveGame(GameSession::Active().current));
    EXPECT_TRUE(GameHandler::SavedGameInProgress());
    // Not yet read since the program started: the file alone says so.
    GameSession::Active().current = nullptr;
    EXPECT_TRUE(GameHandler::SavedGameInProgress());
    // A game stopped on the calendar's last day plays no further.
    handler->Load();
    GameSession::Active().current->date = Date::Last();
    EXPECT_FALSE(GameHandler::SavedGameInProgress());
    GameSession::Active().current->date = Date(2030, 5, 1);
    EXPECT_TRUE(GameHandler::SavedGameInProgress());
    // A finished game whose next one could not be saved over it.
    SaveLoad::MarkFinished();
    EXPECT_FALSE(GameHandler::SavedGameInProgress());
    // Once a game is saved over it, the mark no longer fits the file.
    ASSERT_TRUE(SaveLoad::SaveGame(GameSession::Active().current));
    EXPECT_TRUE(GameHandler::SavedGameInProgress());
    GameSession::Active().autoSave = nullptr;
}

TEST_F(Controller, TheHigherDifficultyWonIsKept) {
    const struct {
        const char* stored;
        int won;
        const char* kept;
    } cases[] = {
        {"N/A", 2, "Normal"},    {"Hard", 1, "Hard"},    {"", 0, "Novice"},
        {"Novice", 0, "Novice"}, {"Easy", 4, "Extreme"}, {"Extreme", 3, "Extreme"},
        {"Easy", 3, "Hard"},     {"N/A", -1, "N/A"},     {"something", 1, "Easy"},
    };
    GameSession::Active().current = std::make_shared<Game>();
    for (const auto& c : cases) {
        GameSession::Active().current->difficulty = c.won;
        EXPECT_EQ(handler->HigherDifficulty(c.stored), c.kept)
            << "\"" << c.stored << "\" and a won difficulty " << c.won;
    }
}

TEST_F(Controller, AGameEndPaysTheCreditsAndPreparesTheNextGame) {
    const struct {
        const char* name;
        // The store before.
        float credits;
        int gamesPlayed;
        float highestNetWorth;
        const char* highestWon;  // nullptr: never written
        int playersEliminated;
        int nextDifficulty;
        int nextOpponents;  // 0: never written
        // The game that ends.
        int difficulty;
        int eliminated;
        double gameCredits;
        bool won;
        int rank;
        // The store after.
        float creditsAfter;
        float highestNetWorthAfter;
        const char* highestWonAfter;
        std::size_t opponentsAfter;
    } cases[] = {
        {"a lost game", 2.5f, 4, 1e6f, nullptr, 7, 3, 20, 2, 5, 105.5, false, 14, 108.0f,
         12'345'678.0f, "N/A", 20},
        {"a won game", 0, 9, 1e9f, "Easy", 0, 1, 0, 2, 14, 1.0, true, 1, 1.0f, 1e9f, "Normal", 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Preferences::DeleteAll();
        if (c.credits != 0) {
            Preferences::SetFloat("Credits", c.credits);
        }
        Preferences::SetInt("gamesPlayed", c.gamesPlayed);
        Preferences::SetFloat("highestNetWorth", c.highestNetWorth);
        if (c.highestWon != nullptr) {
            Preferences::SetString("highestDifficultyWon", c.highestWon);
        }
        Preferences::SetInt("playersEliminated", c.playersEliminated);
        Preferences::SetInt("Difficulty", c.difficulty);
        StartedGame();
        // The next game is set up between games.
        Preferences::SetInt("Difficulty", c.nextDifficulty);
        if (c.nextOpponents != 0) {
            Preferences::SetInt("numAIs", c.nextOpponents);
        } else {
            Preferences::DeleteKey("numAIs");
        }
        // What the next game is built with stays as it is: no new luck, no re-read levels.
        GameSession::Active().LuckModifier = 33;
        GameSession::Active().LuckyPrestige = 2;
        Preferences::SetInt("LuckyPrestige", 7);
        const std::shared_ptr<Game> ending = GameSession::Active().current;
        ending->user.money = 12'345'678;
        ending->EliminatedPlayers.resize(static_cast<std::size_t>(c.eliminated));
        handler->gameOverScreen.Hide();
        GameSession::Active().start = true;
        Advance(0.2);

        handler->GameOver(c.gameCredits, c.won, c.rank);

        EXPECT_FALSE(handler->IsInvoking());
        EXPECT_TRUE(handler->gameOverScreen.IsShown());
        EXPECT_EQ(handler->GameOverCredits.text, Truncate::Calc(c.gameCredits));
        EXPECT_EQ(handler->GameOverRank.text, std::to_string(c.rank));
        EXPECT_EQ(handler->GameOverWorth.text, "12.345 MIL");
        EXPECT_EQ(Preferences::GetFloat("Credits"), c.creditsAfter);
        EXPECT_EQ(Preferences::GetInt("gamesPlayed"), c.gamesPlayed + 1);
        EXPECT_EQ(Preferences::GetFloat("highestNetWorth"), c.highestNetWorthAfter);
        EXPECT_EQ(Preferences::GetString("highestDifficultyWon"), c.highestWonAfter);
        EXPECT_EQ(Preferences::GetInt("playersEliminated"), c.playersEliminated + c.eliminated);
        EXPECT_FALSE(GameSession::Active().start);
        // A fresh game from the stored settings is current.
        ASSERT_NE(GameSession::Active().current, ending);
        const Game& next = *GameSession::Active().current;
        EXPECT_EQ(next.GetDate(), Date(2018, 1, 1));
        EXPECT_EQ(next.difficulty, c.nextDifficulty);
        EXPECT_EQ(next.AIs.size(), c.opponentsAfter);
        EXPECT_EQ(GameSession::Active().LuckModifier, 33);
        EXPECT_EQ(next.user.LuckyPrestige, 35);
        // The clock stays stopped.
        Advance(5);
        EXPECT_EQ(DaysPlayed(), 0);
    }
}

TEST_F(Controller, ALostNewYearEndsTheGameAndTheNextGameIsShown) {
    Preferences::SetInt("gamesPlayed", 4);
    Preferences::SetInt("Difficulty", 2);
    Preferences::SetInt("numAIs", 5);
    StartedGame();
    const std::weak_ptr<Game> ending = GameSession::Active().current;
    GameSession::Active().current->date = Date(2018, 12, 31);
    GameSession::Active().current->user.money = 0;  // poorer than every opponent
    GameSession::Active().BonusRevenueMonthsRemaining = 10;
    handler->gameOverScreen.Hide();

    Advance(0.2);

    EXPECT_TRUE(handler->gameOverScreen.IsShown());
    EXPECT_EQ(handler->GameOverRank.text, "6");
    EXPECT_EQ(handler->GameOverCredits.text, Truncate::Calc(1));
    EXPECT_EQ(Preferences::GetInt("gamesPlayed"), 5);
    EXPECT_FALSE(handler->IsInvoking());
    // The ended game finished its day, month start included, and is then let go of;
    // with the next game's first month, two months of boost are used up.
    EXPECT_EQ(GameSession::Active().BonusRevenueMonthsRemaining, 8);
    EXPECT_TRUE(ending.expired());
    // The display shows the fresh game.
    ASSERT_NE(GameSession::Active().current, nullptr);
    EXPECT_EQ(GameSession::Active().current->GetDate(), Date(2018, 1, 1));
    EXPECT_EQ(handler->currentDate.text, "1/1/2018");
}

TEST_F(Controller, TheShareCalculatorLogsAndCountsWhatTheCashBuys) {
    engine::Random::Seed(8);
    GameSession::Active().current = std::make_shared<Game>(0, 2);
    Game& game = *GameSession::Active().current;
    game.businesses.NewDay(0.5);
    game.marketCondition = 0.5;
    Business& company = game.businesses.BusinessAt(2 * 5 + 3);
    const double price = company.stockPrice;
    ASSERT_GT(price, 0);
    // At a condition of 0.5 a quote drawn at 0 is the bare price.
    const struct {
        double money;
        double available;
        std::int64_t count;
    } cases[] = {
        {1'000.5 * price, Business::kShareCount, 1'000},
        {1'000.5 * price, 500, 500},
        {0, Business::kShareCount, 0},
        {-1e6, Business::kShareCount, 0},
    };
    for (const auto& c : cases) {
        game.user.money = c.money;
        company.availableStocks = c.available;
        const engine::LogCapture lines;
        engine::ScriptedRandom script({0.0});
        EXPECT_EQ(handler->UpdateMaxStockAmount(2, 3), c.count) << c.money << ", " << c.available;
        EXPECT_EQ(lines.Lines(), std::vector<std::string>{"2/3"});
    }
    // The quote follows the current game's market: a better one is dearer.
    game.user.money = 1'000.5 * price;
    game.marketCondition = 0.8;
    engine::ScriptedRandom script({0.0});
    const std::int64_t count = handler->UpdateMaxStockAmount(2, 3);
    EXPECT_LT(count, 1'000);
    EXPECT_GT(count, 0);
}

// The game's speed: 1x keeps the rules' own intervals, 2x and 4x divide them; a change
// while the game plays re-arms the tick without skipping or repeating a day, and the game
// after a number of days is the same at every speed.
TEST_F(Controller, EachSpeedDividesTheRulesIntervals) {
    for (const int speed : GameHandler::kSpeeds) {
        SCOPED_TRACE("speed " + std::to_string(speed));
        Restart();
        handler->SetSpeed(speed);
        StartedGame();
        // The first day after 0.2 s at 1x.
        Advance(0.2 / speed - 0.000001);
        EXPECT_EQ(DaysPlayed(), 0);
        Advance(0.000001);
        EXPECT_EQ(DaysPlayed(), 1);
        // Then `speed` days in each 0.205 s of the virtual clock: 4.88 days a second at
        // 1x, 9.76 at 2x, 19.5 at 4x.
        Advance(0.205 * 20);
        EXPECT_EQ(DaysPlayed(), 1 + 20 * speed);
        // After a pause, a day at once, then the same pace.
        handler->Pause();
        Advance(3);
        handler->Resume();
        Advance(0);
        EXPECT_EQ(DaysPlayed(), 2 + 20 * speed);
        Advance(0.205 / speed - 0.000001);
        EXPECT_EQ(DaysPlayed(), 2 + 20 * speed);
        Advance(0.000001);
        EXPECT_EQ(DaysPlayed(), 3 + 20 * speed);
    }
}

TEST_F(Controller, AChangeWhilePlayingTakesTheRestOfTheDayAtTheNewPace) {
    StartedGame();
    Advance(0.2);
    ASSERT_EQ(DaysPlayed(), 1);
    // Half of the day's 0.205 s gone at 1x: the other half takes 0.05125 s at 2x.
    Advance(0.1025);
    handler->SetSpeed(2);
    Advance(0.051249);
    EXPECT_EQ(DaysPlayed(), 1);
    Advance(0.000001);
    EXPECT_EQ(DaysPlayed(), 2);
    Advance(0.1025 * 4);
    EXPECT_EQ(DaysPlayed(), 6);
    // A quarter of a 2x day gone: at 4x the rest takes half as long; then at 1x a day
    // takes four times a 4x one.
    Advance(0.025625);
    handler->SetSpeed(4);
    Advance(0.038437);
    EXPECT_EQ(DaysPlayed(), 6);
    Advance(0.000001);
    EXPECT_EQ(DaysPlayed(), 7);
    handler->SetSpeed(1);
    Advance(0.205 - 0.000001);
    EXPECT_EQ(DaysPlayed(), 7);
    Advance(0.000001);
    EXPECT_EQ(DaysPlayed(), 8);
    // The same speed again, or one that is not offered, changes nothing.
    Advance(0.1);
    for (const int same : {1, 0, 3, 8}) {
        handler->SetSpeed(same);
    }
    EXPECT_EQ(GameSession::Active().speed, 1);
    Advance(0.104999);
    EXPECT_EQ(DaysPlayed(), 8);
    Advance(0.000001);
    EXPECT_EQ(DaysPlayed(), 9);
}

TEST_F(Controller, ChangedWhilePausedTheClockStaysStoppedUntilPlay) {
    StartedGame();
    Advance(0.2);
    handler->Pause();
    handler->SetSpeed(4);
    EXPECT_FALSE(handler->IsInvoking());
    Advance(2);
    EXPECT_EQ(DaysPlayed(), 1);
    handler->Resume();
    Advance(0.205);
    EXPECT_EQ(DaysPlayed(), 1 + 1 + 4);
}

TEST_F(Controller, TheGameAfterSomeDaysIsTheSameAtEverySpeed) {
    constexpr int kDays = 150;
    // Runs the game to kDays days, changing to each speed of `speeds` in turn every 20
    // days, and dumps it.
    const auto play = [this](std::initializer_list<int> speeds) {
        Restart();
        StartedGame();
        auto next = speeds.begin();
        while (DaysPlayed() < kDays) {
            if (DaysPlayed() % 20 == 0 && next != speeds.end()) {
                handler->SetSpeed(*next++);
            }
            Scheduler::Main().RunNext();
        }
        return support::GameDump(*GameSession::Active().current);
    };
    const std::string atNormalPace = play({1});
    EXPECT_EQ(play({2}), atNormalPace);
    EXPECT_EQ(play({4}), atNormalPace);
    EXPECT_EQ(play({4, 1, 2, 4, 2, 1}), atNormalPace);
}

TEST_F(Controller, TheSpeedIsKeptUnderOurOwnKey) {
    handler->SetSpeed(4);
    EXPECT_EQ(Preferences::GetInt(GameHandler::kSpeedKey), 4);
    EXPECT_EQ(std::string(GameHandler::kSpeedKey), "velmor.speed");
    // A next start reads it back; a value that is no speed reads as 1x.
    const struct {
        int stored;
        int speed;
    } cases[] = {{4, 4}, {2, 2}, {1, 1}, {0, 1}, {3, 1}, {-2, 1}, {8, 1}};
    for (const auto& c : cases) {
        handler.reset();
        GameSession::Active().FreshController();
        Preferences::SetInt(GameHandler::kSpeedKey, c.stored);
        handler = std::make_unique<GameHandler>();
        handler->Show();
        EXPECT_EQ(GameSession::Active().speed, c.speed) << "stored " << c.stored;
    }
}

}  // namespace
}  // namespace velmor

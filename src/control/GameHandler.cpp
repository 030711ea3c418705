#include "control/GameHandler.h"

#include <algorithm>
#include <array>
#include <bit>
#include <utility>

#include "control/ControllerSeam.h"
#include "control/PlayerActions.h"
#include "control/SaveLoad.h"
#include "control/Truncate.h"
#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "model/PrestigeKind.h"

namespace velmor {

using engine::Preferences;

namespace {

const ControllerSeam controllerSeam;

// A stored opponent count below 1 (never written) means the default game's 15; one above
// the most a game starts with means the most.
int OpponentsFromSettings() {
    const int n = Preferences::GetInt("numAIs");
    return n < 1 ? 15 : std::min(n, Game::kMostOpponents);
}

// The first day's interval at 1x after a start; each later one is GameHandler::kDaySeconds.
constexpr double kFirstDaySeconds = 0.2;

bool IsSpeed(int s) {
    const auto& speeds = GameHandler::kSpeeds;
    return std::find(speeds.begin(), speeds.end(), s) != speeds.end();
}

double Now() {
    return engine::Scheduler::Main().Now();
}

constexpr std::array<const char*, 5> kDifficultyNames = {"Novice", "Easy", "Normal", "Hard",
                                                         "Extreme"};

}  // namespace

GameHandler::GameHandler() {
    Seam::Install(&controllerSeam);
}

GameHandler::~GameHandler() {
    if (GameSession::Active().Instance == this) {
        GameSession::Active().Instance = nullptr;
    }
    if (&Seam::Get() == &controllerSeam) {
        Seam::Install(nullptr);
    }
}

void GameHandler::Wake() {
    GameSession::Active().path = engine::Application::DataPath().string();
    GameSession::Active().Instance = this;
    const int stored = Preferences::GetInt(kSpeedKey);
    GameSession::Active().speed = IsSpeed(stored) ? stored : 1;
    // A boost earned in an earlier run of the program; a count of 0 or below is the
    // boost run out, which a fresh process holds as 0.
    const int months = Preferences::GetInt(kBoostMonthsKey);
    if (months > 0) {
        GameSession::Active().BonusRevenueMonthsRemaining = months;
        AdButton();
    }
}

void GameHandler::EveryFrame() {
    if (GameSession::Active().start) {
        Init();
    }
}

void GameHandler::OnApplicationPause(bool paused) {
    // Sent to the background: the game and the preferences (the boost months among them)
    // are saved at once, as the program may not return.
    if (paused && GameSession::Active().current) {
        GameSession::Active().current->SaveGameOnQuit();
    }
    if (paused) {
        Preferences::Save();
    }
}

void GameHandler::OnApplicationQuit() {
    if (GameSession::Active().current) {
        GameSession::Active().current->SaveGameOnQuit();
    }
    SaveLoad::WaitForWrites();
}

std::shared_ptr<Game> GameHandler::GameFromSettings() {
    return std::make_shared<Game>(Preferences::GetInt("Difficulty"), OpponentsFromSettings());
}

bool GameHandler::SavedGameInProgress() {
    return engine::Files::Exists(SaveLoad::File()) && !SaveLoad::HoldsFinishedGame() &&
           !CurrentAtCalendarEnd();
}

bool GameHandler::CurrentAtCalendarEnd() {
    return GameSession::Active().current && GameSession::Active().current->AtCalendarEnd();
}

PrestigeLevels GameHandler::StoredPrestige() {
    PrestigeLevels stored;
    for (const PrestigeKind& kind : kPrestigeKinds) {
        stored.*kind.level = Preferences::GetInt(kind.key);
    }
    return stored;
}

void GameHandler::NewGame() {
    GameSession::Active().prestige = StoredPrestige();
    // A new player's first ten games bring extra luck.
    if (Preferences::GetInt("gamesPlayed") <= 9) {
        GameSession::Active().LuckModifier += engine::Random::Range(20, 49);
    }
    GameSession::Active().current = GameFromSettings();
}

void GameHandler::Load() {
    GameSession::Active().current = SaveLoad::LoadGame();
    if (!GameSession::Active().current) {
        NewGame();
    }
}

void GameHandler::ArmTick(double firstDelay) {
    CancelInvoke();
    InvokeRepeating(firstDelay, kDaySeconds / GameSession::Active().speed, [this] { newDay(); });
    nextDayAt_ = Now() + firstDelay;
}

void GameHandler::Init() {
    ArmTick(kFirstDaySeconds / GameSession::Active().speed);
    GameSession::Active().start = false;
    GameSession::Active().playing = true;
    Tell(GameSession::Active().screens.graphPlay);
    GameSession::Active().RevenuePecentageModifier = RevenueFactor(
        GameSession::Active().current ? GameSession::Active().current->difficulty : 0);
}

double GameHandler::RevenueFactor(int difficulty) {
    return static_cast<double>(1.0f + static_cast<float>(difficulty) / -10.0f) * 1.11;
}

void GameHandler::newDay() {
    nextDayAt_ = Now() + kDaySeconds / GameSession::Active().speed;
    if (!GameSession::Active().current) {
        Invoke(1.0, [this] { newDay(); });
        return;
    }
    // Checked before the day is played, so that no game steps past the last day and no
    // New Year's save is taken of a date outside the calendar.
    if (GameSession::Active().current->AtCalendarEnd()) {
        CalendarEnded();
        return;
    }
    // The day may end the game and make a fresh one current: the ending game lives
    // until its day is over.
    const std::shared_ptr<Game> today = GameSession::Active().current;
    Tell(GameSession::Active().screens.dayStarting);
    today->CallNewDay();
    ++daysPlayed;
    if (GameSession::Active().current == today) {
        Tell(GameSession::Active().screens.dayPlayed);
        const engine::Date date = today->GetDate();
        if (date.Month() == 1 && date.Day() == 1) {
            Tell(GameSession::Active().screens.yearEnded);
        }
    }
    currentDate.text = GameSession::Active().current->GetDate().ShortText();
    ShowFigures(GameSession::Active().current->user.money,
                GameSession::Active().current->UserNetWorth());
    CurrentAILeader();
    MarketCondition();
}

void GameHandler::CalendarEnded() {
    Pause();
    // The display shows the last day from the figures as they stand: working net worth
    // out afresh would draw new share quotes from the game's random source.
    currentDate.text = GameSession::Active().current->GetDate().ShortText();
    ShowStoredFigures();
    GameSession::Active().current->CurrentAILeader();
    currentAILeader.text = GameSession::Active().aiLeader;
    MarketCondition();
    SaveLoad::SaveInBackground(GameSession::Active().current);
    Tell(GameSession::Active().screens.calendarEnded);
}

void GameHandler::ShowFigures(double money, double worth) {
    if (std::bit_cast<std::uint64_t>(money) != shownMoney_) {
        currentMoney.text = Truncate::Dollars(Truncate::AddCommas(money));
        shownMoney_ = std::bit_cast<std::uint64_t>(money);
    }
    if (std::bit_cast<std::uint64_t>(worth) != shownWorth_) {
        currentNetWorth.text = Truncate::Dollars(Truncate::Calc(worth));
        shownWorth_ = std::bit_cast<std::uint64_t>(worth);
    }
}

void GameHandler::ShowStoredFigures() {
    if (GameSession::Active().current) {
        ShowFigures(GameSession::Active().current->user.money,
                    GameSession::Active().current->user.GetWorth());
    }
}

void GameHandler::Pause() {
    CancelInvoke();
    GameSession::Active().playing = false;
    Tell(GameSession::Active().screens.graphPause);
}

void GameHandler::Resume() {
    if (GameSession::Active().playing) {
        return;
    }
    ArmTick(0);
    GameSession::Active().playing = true;
    Tell(GameSession::Active().screens.graphPlay);
}

void GameHandler::LeaveForMenu() {
    Pause();
    if (GameSession::Active().current) {
        SaveLoad::SaveGame(GameSession::Active().current);
    }
}

void GameHandler::SetSpeed(int newSpeed) {
    if (!IsSpeed(newSpeed)) {
        return;
    }
    const int old = std::exchange(GameSession::Active().speed, newSpeed);
    Preferences::SetInt(kSpeedKey, GameSession::Active().speed);
    Preferences::Save();
    if (GameSession::Active().playing && IsInvoking() && old != GameSession::Active().speed) {
        // What is left of this day's interval, at the new pace.
        ArmTick(std::max(0.0, nextDayAt_ - Now()) * old / GameSession::Active().speed);
    }
}

void GameHandler::GameOver(double credits, bool won, int rank) {
    if (GameSession::Active().gameEnded) {
        GameSession::Active().gameEnded(credits, won, rank);
    }
    CancelInvoke();
    const std::string worth = Truncate::Calc(GameSession::Active().current->UserNetWorth());
    gameOverScreen.Show();
    GameOverCredits.text = Truncate::Calc(credits);
    GameOverRank.text = std::to_string(rank);
    GameOverWorth.text = worth;
    // The credits, the profile and the mark that the save on disk is a finished game reach
    // the disk in one flush: whatever fails or stops the program after it, the finished
    // game is never resumed to pay its credits a second time.
    SaveLoad::MarkFinished();
    Preferences::SetFloat("Credits",
                          static_cast<float>(Preferences::GetFloat("Credits") + credits));
    UpdateProfileStats(won);
    Preferences::Save();
    // The next game, built with the prestige and luck in force, replaces the finished one.
    GameSession::Active().current = GameFromSettings();
    // Saved at once, so that resuming never returns to the finished game.
    if (SaveLoad::SaveGame(GameSession::Active().current)) {
        Preferences::DeleteKey(SaveLoad::kFinishedKey);
    }
    GameSession::Active().start = false;
}

void GameHandler::UpdateProfileStats(bool won) {
    const int gamesPlayed = Preferences::GetInt("gamesPlayed");
    const float highestNetWorth = Preferences::GetFloat("highestNetWorth");
    const std::string highestDifficultyWon = Preferences::GetString("highestDifficultyWon");
    const int playersEliminated = Preferences::GetInt("playersEliminated");
    if (highestDifficultyWon.empty()) {
        Preferences::SetString("highestDifficultyWon", "N/A");
    }
    Preferences::SetInt("gamesPlayed", gamesPlayed + 1);
    const double worth = GameSession::Active().current->UserNetWorth();
    if (worth > highestNetWorth) {
        Preferences::SetFloat("highestNetWorth", static_cast<float>(worth));
    }
    if (won) {
        Preferences::SetString("highestDifficultyWon", HigherDifficulty(highestDifficultyWon));
    }
    Preferences::SetInt("playersEliminated",
                        playersEliminated + GameSession::Active().current->NumEliminatedAIs());
}

std::optional<std::string> GameHandler::CheckPreferences(const engine::PreferenceStore& store) {
    // No game pays negative credits and none costs more than the credits held.
    if (store.GetFloat("Credits") < 0) {
        return "holds negative credits";
    }
    return std::nullopt;
}

std::string GameHandler::DifficultyName(int difficulty) {
    return difficulty >= 0 && difficulty <= 3 ? kDifficultyNames[difficulty] : "Extreme";
}

std::string GameHandler::HigherDifficulty(const std::string& highestDifficultyWon) const {
    int rank = -1;
    for (int i = 0; i < static_cast<int>(kDifficultyNames.size()); ++i) {
        if (highestDifficultyWon == kDifficultyNames[i]) {
            rank = i;
        }
    }
    const int difficulty =
        GameSession::Active().current ? GameSession::Active().current->difficulty : 0;
    return rank >= difficulty ? highestDifficultyWon : DifficultyName(difficulty);
}

void GameHandler::CurrentAILeader() {
    GameSession::Active().current->CalcAINetWorth();
    GameSession::Active().current->CurrentAILeader();
    currentAILeader.text = GameSession::Active().aiLeader;
}

void GameHandler::MarketCondition() {
    const double condition = GameSession::Active().current->GetMarketCondition();
    // The bounds are single-precision: 0.2f lies just above 0.2, so 0.2 reads "Horrible".
    const struct {
        float below;
        const char* label;
        const engine::Color* colour;
    } bands[] = {{0.2f, "Horrible", &red},
                 {0.4f, "Bad", &orange},
                 {0.6f, "Average", &yellow},
                 {0.8f, "Good", &semiGreen}};
    for (const auto& band : bands) {
        if (condition < static_cast<double>(band.below)) {
            currentMarketCondition.text = band.label;
            backgroundColor.color = *band.colour;
            return;
        }
    }
    currentMarketCondition.text = "Amazing";
    backgroundColor.color = green;
}

void GameHandler::KeepBoostMonths() {
    if (GameSession::Active().BonusRevenueMonthsRemaining > 0) {
        Preferences::SetInt(kBoostMonthsKey, GameSession::Active().BonusRevenueMonthsRemaining);
    } else {
        Preferences::DeleteKey(kBoostMonthsKey);
    }
}

void GameHandler::AdButton() {
    KeepBoostMonths();
    revenueBoostText.text = "Revenue Boost (" +
                            std::to_string(GameSession::Active().BonusRevenueMonthsRemaining) +
                            " months left)";
}

void GameHandler::UpdateRevenueBoostText() {
    --GameSession::Active().BonusRevenueMonthsRemaining;
    KeepBoostMonths();
    if (GameSession::Active().Instance == nullptr) {
        return;
    }
    GameSession::Active().Instance->revenueBoostText.text =
        GameSession::Active().BonusRevenueMonthsRemaining <= 0
            ? "Revenue Boost"
            : "Revenue Boost (" +
                  std::to_string(GameSession::Active().BonusRevenueMonthsRemaining) +
                  " months left)";
}

std::int64_t GameHandler::UpdateMaxStockAmount(int industryIndex, int businessIndex) {
    if (!GameSession::Active().current ||
        GameSession::Active().current->businesses.GetIndustry(industryIndex) == nullptr ||
        businessIndex < 0 || businessIndex > 4) {
        engine::Log::Write(std::to_string(industryIndex) + "/" + std::to_string(businessIndex));
        return 0;
    }
    return PlayerActions().QuoteMaximum(industryIndex * 5 + businessIndex);
}

void GameHandler::BuyOffice() {
    if (GameSession::Active().current) {
        GameSession::Active().current->BuyOffice();
    }
}

void GameHandler::BuyStocks(std::int64_t quantity, int index) {
    if (GameSession::Active().current) {
        PlayerActions().BuyShares(index, quantity);
    }
}

void GameHandler::SellStocks(int quantity, int index) {
    if (GameSession::Active().current) {
        PlayerActions().SellShares(index, quantity);
    }
}

void GameHandler::PayMortgagesB() {
    if (GameSession::Active().current) {
        // The pay-off, then the debt worked out again, and the bank shows it.
        PlayerActions().PayOff();
    }
}

}  // namespace velmor

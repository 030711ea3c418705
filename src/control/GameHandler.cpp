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

// A day's interval at 1x: the first day after a start, and each later one.
constexpr double kFirstDaySeconds = 0.2;
constexpr double kDaySeconds = GameHandler::kDaySeconds;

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
    if (Instance == this) {
        Instance = nullptr;
    }
    if (&Seam::Get() == &controllerSeam) {
        Seam::Install(nullptr);
    }
}

void GameHandler::ResetProcessState() {
    current = nullptr;
    path.clear();
    start = false;
    playing = false;
    speed = 1;
    aiLeader = "AI 0";
    BonusRevenueMonthsRemaining = 0;
    RevenuePecentageModifier = 1.0;
    LuckModifier = 0;
    prestige = {};
    screens = {};
    gameEnded = nullptr;
}

void GameHandler::Wake() {
    path = engine::Application::DataPath().string();
    Instance = this;
    const int stored = Preferences::GetInt(kSpeedKey);
    speed = IsSpeed(stored) ? stored : 1;
    // A boost earned in an earlier run of the program; a count of 0 or below is the
    // boost run out, which a fresh process holds as 0.
    const int months = Preferences::GetInt(kBoostMonthsKey);
    if (months > 0) {
        BonusRevenueMonthsRemaining = months;
        AdButton();
    }
}

void GameHandler::EveryFrame() {
    if (start) {
        Init();
    }
}

void GameHandler::OnApplicationPause(bool paused) {
    // Sent to the background: the game and the preferences (the boost months among them)
    // are saved at once, as the program may not return.
    if (paused && current) {
        current->SaveGameOnQuit();
    }
    if (paused) {
        Preferences::Save();
    }
}

void GameHandler::OnApplicationQuit() {
    if (current) {
        current->SaveGameOnQuit();
    }
    SaveLoad::WaitForWrites();
}

std::shared_ptr<Game> GameHandler::GameFromSettings() {
    return std::make_shared<Game>(Preferences::GetInt("Difficulty"), OpponentsFromSettings());
}

bool GameHandler::SavedGameInProgress() {
    return engine::Files::Exists(SaveLoad::File()) && !SaveLoad::HoldsFinishedGame() &&
           !(current && current->AtCalendarEnd());
}

PrestigeLevels GameHandler::StoredPrestige() {
    PrestigeLevels stored;
    for (const PrestigeKind& kind : kPrestigeKinds) {
        stored.*kind.level = Preferences::GetInt(kind.key);
    }
    return stored;
}

void GameHandler::NewGame() {
    prestige = StoredPrestige();
    // A new player's first ten games bring extra luck.
    if (Preferences::GetInt("gamesPlayed") <= 9) {
        LuckModifier += engine::Random::Range(20, 49);
    }
    current = GameFromSettings();
}

void GameHandler::Load() {
    current = SaveLoad::LoadGame();
    if (!current) {
        NewGame();
    }
}

void GameHandler::ArmTick(double firstDelay) {
    CancelInvoke();
    InvokeRepeating(firstDelay, kDaySeconds / speed, [this] { newDay(); });
    nextDayAt_ = Now() + firstDelay;
}

void GameHandler::Init() {
    ArmTick(kFirstDaySeconds / speed);
    start = false;
    playing = true;
    Tell(screens.graphPlay);
    RevenuePecentageModifier = RevenueFactor(current ? current->difficulty : 0);
}

double GameHandler::RevenueFactor(int difficulty) {
    return static_cast<double>(1.0f + static_cast<float>(difficulty) / -10.0f) * 1.11;
}

void GameHandler::newDay() {
    nextDayAt_ = Now() + kDaySeconds / speed;
    if (!current) {
        Invoke(1.0, [this] { newDay(); });
        return;
    }
    // Checked before the day is played, so that no game steps past the last day and no
    // New Year's save is taken of a date outside the calendar.
    if (current->AtCalendarEnd()) {
        CalendarEnded();
        return;
    }
    // The day may end the game and make a fresh one current: the ending game lives
    // until its day is over.
    const std::shared_ptr<Game> today = current;
    Tell(screens.dayStarting);
    today->CallNewDay();
    ++daysPlayed;
    if (current == today) {
        Tell(screens.dayPlayed);
        const engine::Date date = today->GetDate();
        if (date.Month() == 1 && date.Day() == 1) {
            Tell(screens.yearEnded);
        }
    }
    currentDate.text = current->GetDate().ShortText();
    ShowFigures(current->user.money, current->UserNetWorth());
    CurrentAILeader();
    MarketCondition();
}

void GameHandler::CalendarEnded() {
    Pause();
    // The display shows the last day from the figures as they stand: working net worth
    // out afresh would draw new share quotes from the game's random source.
    currentDate.text = current->GetDate().ShortText();
    ShowStoredFigures();
    current->CurrentAILeader();
    currentAILeader.text = aiLeader;
    MarketCondition();
    SaveLoad::SaveInBackground(current);
    Tell(screens.calendarEnded);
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
    if (current) {
        ShowFigures(current->user.money, current->user.GetWorth());
    }
}

void GameHandler::Pause() {
    CancelInvoke();
    playing = false;
    Tell(screens.graphPause);
}

void GameHandler::Resume() {
    if (playing) {
        return;
    }
    ArmTick(0);
    playing = true;
    Tell(screens.graphPlay);
}

void GameHandler::LeaveForMenu() {
    Pause();
    if (current) {
        SaveLoad::SaveGame(current);
    }
}

void GameHandler::SetSpeed(int newSpeed) {
    if (!IsSpeed(newSpeed)) {
        return;
    }
    const int old = std::exchange(speed, newSpeed);
    Preferences::SetInt(kSpeedKey, speed);
    Preferences::Save();
    if (playing && IsInvoking() && old != speed) {
        // What is left of this day's interval, at the new pace.
        ArmTick(std::max(0.0, nextDayAt_ - Now()) * old / speed);
    }
}

void GameHandler::GameOver(double credits, bool won, int rank) {
    if (gameEnded) {
        gameEnded(credits, won, rank);
    }
    CancelInvoke();
    const std::string worth = Truncate::Calc(current->UserNetWorth());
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
    current = GameFromSettings();
    // Saved at once, so that resuming never returns to the finished game.
    if (SaveLoad::SaveGame(current)) {
        Preferences::DeleteKey(SaveLoad::kFinishedKey);
    }
    start = false;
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
    const double worth = current->UserNetWorth();
    if (worth > highestNetWorth) {
        Preferences::SetFloat("highestNetWorth", static_cast<float>(worth));
    }
    if (won) {
        Preferences::SetString("highestDifficultyWon", HigherDifficulty(highestDifficultyWon));
    }
    Preferences::SetInt("playersEliminated", playersEliminated + current->NumEliminatedAIs());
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
    const int difficulty = current ? current->difficulty : 0;
    return rank >= difficulty ? highestDifficultyWon : DifficultyName(difficulty);
}

void GameHandler::CurrentAILeader() {
    current->CalcAINetWorth();
    current->CurrentAILeader();
    currentAILeader.text = aiLeader;
}

void GameHandler::MarketCondition() {
    const double condition = current->GetMarketCondition();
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
    if (BonusRevenueMonthsRemaining > 0) {
        Preferences::SetInt(kBoostMonthsKey, BonusRevenueMonthsRemaining);
    } else {
        Preferences::DeleteKey(kBoostMonthsKey);
    }
}

void GameHandler::AdButton() {
    KeepBoostMonths();
    revenueBoostText.text =
        "Revenue Boost (" + std::to_string(BonusRevenueMonthsRemaining) + " months left)";
}

void GameHandler::UpdateRevenueBoostText() {
    --BonusRevenueMonthsRemaining;
    KeepBoostMonths();
    if (Instance == nullptr) {
        return;
    }
    Instance->revenueBoostText.text =
        BonusRevenueMonthsRemaining <= 0
            ? "Revenue Boost"
            : "Revenue Boost (" + std::to_string(BonusRevenueMonthsRemaining) + " months left)";
}

std::int64_t GameHandler::UpdateMaxStockAmount(int industryIndex, int businessIndex) {
    if (!current || current->businesses.GetIndustry(industryIndex) == nullptr ||
        businessIndex < 0 || businessIndex > 4) {
        engine::Log::Write(std::to_string(industryIndex) + "/" + std::to_string(businessIndex));
        return 0;
    }
    return PlayerActions().QuoteMaximum(industryIndex * 5 + businessIndex);
}

void GameHandler::BuyOffice() {
    if (current) {
        current->BuyOffice();
    }
}

void GameHandler::BuyStocks(std::int64_t quantity, int index) {
    if (current) {
        PlayerActions().BuyShares(index, quantity);
    }
}

void GameHandler::SellStocks(int quantity, int index) {
    if (current) {
        PlayerActions().SellShares(index, quantity);
    }
}

void GameHandler::PayMortgagesB() {
    if (current) {
        // The pay-off, then the debt worked out again, and the bank shows it.
        PlayerActions().PayOff();
    }
}

}  // namespace velmor

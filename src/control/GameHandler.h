#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "control/GameSession.h"
#include "control/PlayerAction.h"
#include "control/ScreenHooks.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Panel.h"
#include "engine/Preferences.h"
#include "engine/Text.h"
#include "model/Game.h"
#include "model/Seam.h"

namespace velmor {

// The one component of a session that drives the game in progress and the state
// around it: it starts a new game or resumes the saved one, ticks the game one day at a time,
// refreshes the heads-up display after every tick, pauses and resumes, and closes a
// finished game by paying its credits and preparing the next one.
class GameHandler : public engine::Component {
  public:
    // The controller's state lives in the session it runs in (GameSession), by the names
    // the game gives it: GameSession::Active().current, .playing, .prestige and the rest.

    // The pace of play: a day comes `speed` times as often as at the normal pace. Only
    // the interval of the tick changes; every day plays the same at every speed.
    static constexpr std::array<int, 3> kSpeeds{1, 2, 4};
    // A day's interval at 1x.
    static constexpr double kDaySeconds = 0.205;
    // Our own preference keys: the pace picked, and the revenue-boost months a watched
    // video earned, kept for the next start of the program.
    static constexpr const char* kSpeedKey = "velmor.speed";
    static constexpr const char* kBoostMonthsKey = "velmor.boostMonths";

    GameHandler();
    ~GameHandler() override;

    // Our own: every move and quote the player's actions make is told here as it is made,
    // where a record of the game's moves listens.
    std::function<void(const PlayerAction& action)> actionTaken;
    // The days this controller has played: where in the game a recorded move falls.
    std::int64_t daysPlayed = 0;

    // The heads-up display and the game-over screen.
    engine::Text currentDate;
    engine::Text currentMoney;
    engine::Text currentNetWorth;
    engine::Text currentAILeader;
    engine::Text currentMarketCondition;
    engine::Text revenueBoostText;
    engine::Image backgroundColor;
    engine::Panel gameOverScreen;
    engine::Text GameOverCredits;
    engine::Text GameOverRank;
    engine::Text GameOverWorth;

    // The market condition's colours, from a horrible market to an amazing one.
    const engine::Color red{1, 0, 0, 1};
    const engine::Color orange{1, 0.5f, 0, 1};
    const engine::Color yellow{1, 1, 0, 1};
    const engine::Color semiGreen{0.5f, 1, 0, 0.5f};
    const engine::Color green{0, 1, 0, 1};

    void NewGame();
    void Load();
    // Arms the daily tick: first after 0.2 s, then every 0.205 s (at 1x; shorter at the
    // faster speeds).
    void Init();
    // One day of the game, then the display. On the calendar's last day the clock stops
    // instead, as on a pause, and the screens are told.
    void newDay();
    // The cash and net worth texts from the figures as they stand, in the display's own
    // format: after a move the display shows its outcome at once, paused or not. The net
    // worth is the one last worked out, as a fresh one would quote the shares anew.
    void ShowStoredFigures();
    void Pause();
    // Starts the clock at once, then a day every 0.205 s at 1x.
    void Resume();
    // The player leaves the game for the menu: the clock stops and the game is kept on
    // disk as it stands, so that resuming it later loses no day.
    void LeaveForMenu();
    // Picks one of kSpeeds and keeps it. While the game plays, the next day comes after
    // what is left of the current day's interval at the new pace: no day is skipped or
    // played twice. Any other value is ignored.
    void SetSpeed(int newSpeed);
    void GameOver(double credits, bool won, int rank);
    void UpdateProfileStats(bool won);
    std::string HigherDifficulty(const std::string& highestDifficultyWon) const;
    void CurrentAILeader();
    void MarketCondition();
    void AdButton();
    static void UpdateRevenueBoostText();
    std::int64_t UpdateMaxStockAmount(int industryIndex, int businessIndex);
    void BuyOffice();
    void BuyStocks(std::int64_t quantity, int index);
    static void SellStocks(int quantity, int index);
    void PayMortgagesB();

    // Whether a new game would replace a saved game that can still be played on: the file
    // is there, it is no finished game, and the game in hand has not reached the
    // calendar's end.
    static bool SavedGameInProgress();
    // Whether the game in hand stands on the calendar's last day, where it plays no
    // further: nothing to play or pause.
    static bool CurrentAtCalendarEnd();

    // The eight prestige levels bought, as the preference store holds them.
    static PrestigeLevels StoredPrestige();
    // What is wrong with preferences just read, as far as the game's own values go: such a
    // file is damaged.
    static std::optional<std::string> CheckPreferences(const engine::PreferenceStore& store);
    // What the user's dividends and rents are multiplied by at a difficulty.
    static double RevenueFactor(int difficulty);
    // The name of a difficulty, 0 to 4; "Extreme" for any other value.
    static std::string DifficultyName(int difficulty);

  protected:
    void Wake() override;
    void EveryFrame() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

  private:
    // A new game of the stored difficulty and number of opponents.
    static std::shared_ptr<Game> GameFromSettings();
    // Stops the clock on the calendar's last day: the game stays current, on show and
    // saved as it stands.
    void CalendarEnded();
    // Arms the repeating tick at the current speed, the first day after `firstDelay`.
    void ArmTick(double firstDelay);
    // Writes the revenue-boost months to our key: a positive count, or none.
    static void KeepBoostMonths();

    // When the next day is due on the main clock, while the tick is armed.
    double nextDayAt_ = 0;

    // The cash and net worth texts of the display, formatted again only when a figure
    // changed since it was last shown: formatting costs more than the rest of a day's
    // refresh, and most days leave the cash as it was.
    void ShowFigures(double money, double worth);

    // The figures the texts show, bit for bit (none yet: no figure has these bits).
    std::uint64_t shownMoney_ = ~std::uint64_t{0};
    std::uint64_t shownWorth_ = ~std::uint64_t{0};
};

}  // namespace velmor

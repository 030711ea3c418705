#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "control/GameHandler.h"
#include "model/Game.h"
#include "screens/RandomEvent.h"
#include "sim/GameState.h"

namespace velmor::sim {

// One game played through the game controller on a clock that runs flat out, by a player
// who makes no moves and dismisses every banner at once, in the game session bound on its
// thread. The controller, its state and the main clock are this game's while it lives:
// it starts them as a starting program has them and puts them back so when it ends.
class Session {
  public:
    // Makes and shows the controller.
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // A new game from the stored settings, or the saved one when resuming, with its daily
    // tick armed.
    void Begin(bool resume);
    // From now on the controller has no folder to keep a save in, so none of the saves it
    // makes (each new year, at a game end, when the program quits) is written and the
    // saved game stays as it is. After Begin, as resuming reads the saved game.
    static void SaveNothing();
    // Runs the clock to its next tick: one day of the game. False when no day was played,
    // because the game is over, the calendar ended or the clock stopped.
    bool Step();

    // The game being played; it stays this one after it ended, when the controller has
    // already made the next.
    Game& GameInPlay() const { return *game_; }
    // How the game ended; empty while it runs.
    const std::optional<Outcome>& Ended() const { return outcome_; }
    // Every banner shown so far.
    const std::vector<std::string>& Banners() const { return banners_; }
    // Whether the game stopped on the calendar's last day.
    bool CalendarEnded() const { return calendarEnded_; }
    // The controller, which moves are told to and counts the days played.
    GameHandler& Controller() const { return *controller_; }

  private:
    std::unique_ptr<GameHandler> controller_;
    // The random-event banner, which pauses the game until it is dismissed.
    std::unique_ptr<RandomEvent> eventBanner_;
    std::shared_ptr<Game> game_;
    std::optional<Outcome> outcome_;
    std::vector<std::string> banners_;
    bool calendarEnded_ = false;
};

}  // namespace velmor::sim

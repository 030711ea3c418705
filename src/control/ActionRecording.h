#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "control/PlayerAction.h"

namespace velmor {

class GameHandler;

// A record of a game's moves is text, one move a line, in the order they were made:
//
//   DATE TICK MOVE       2018-01-04 3 buy-shares 7 1200
//   DATE TICK end        where the game stood when the record was closed
//
// DATE is the game's date, TICK the days the controller had played when the move was
// made, and MOVE the move as PlayerAction::Text writes it. The screens' price quotes are
// lines of their own, as they draw from the random source like the moves. Together with
// the recording of the draws (engine/DrawRecording.h) it replays a game with its moves.

// Writes down every move and quote the controller is told of while it lives.
class ActionRecorder {
  public:
    ActionRecorder(std::ostream& out, GameHandler& controller);
    ~ActionRecorder();
    ActionRecorder(const ActionRecorder&) = delete;
    ActionRecorder& operator=(const ActionRecorder&) = delete;

    // Writes the end line, once; no move is written after it.
    void End();
    // Lines written so far.
    std::uint64_t Count() const { return count_; }

  private:
    void Write(const std::string& what);

    std::ostream& out_;
    GameHandler& controller_;
    std::uint64_t count_ = 0;
    bool ended_ = false;
};

// A replay that parts with the game: a line that cannot be read, or a move due on a day
// the game is past or stands on another date than the record says.
class ActionReplayError : public std::runtime_error {
  public:
    ActionReplayError(std::uint64_t line, const std::string& message)
        : std::runtime_error(message), line_(line) {}
    // The line of the record (from 1) where the replay stopped.
    std::uint64_t Line() const { return line_; }

  private:
    std::uint64_t line_;
};

// Makes the recorded moves again, each on the day it was made.
class ActionReplay {
  public:
    // `name` is how messages call the record (its file name).
    ActionReplay(std::istream& in, std::string name);

    // Makes every move recorded for the day the controller stands on, in order. Throws
    // ActionReplayError where the record parts with the game.
    void PlayDue(const GameHandler& controller);
    // Whether the record's end line has been reached: the game stands where the record
    // was closed.
    bool Ended() const { return ended_; }
    // Whether no line is left, or only the end line.
    bool AtEnd();
    // Lines used so far: moves made and the end reached.
    std::uint64_t Count() const { return used_; }

  private:
    struct Entry {
        std::string date;
        std::int64_t tick = 0;
        std::optional<PlayerAction> action;  // none for the end line
    };
    // Reads the next line into pending_; false when the record has no more.
    bool ReadNext();
    [[noreturn]] void Fail(const std::string& message) const;

    std::istream& in_;
    std::string name_;
    std::uint64_t line_ = 0;
    std::uint64_t used_ = 0;
    std::optional<Entry> pending_;
    bool ended_ = false;
};

}  // namespace velmor

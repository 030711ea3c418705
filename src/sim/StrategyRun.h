#pragma once

#include <cstdint>
#include <memory>

#include "sim/Books.h"
#include "sim/Session.h"
#include "sim/Strategy.h"

namespace velmor::sim {

// A session's game played by a strategy, its books watched: after every day the books
// see who left and the market's books, the strategy makes its moves through the player's
// actions, and the whole books are checked on the first of every month, after a day with
// moves and at the end.
class StrategyRun {
  public:
    StrategyRun(std::unique_ptr<Strategy> strategy, const Session& session);
    ~StrategyRun();
    StrategyRun(const StrategyRun&) = delete;
    StrategyRun& operator=(const StrategyRun&) = delete;

    // After each day the session played. On the day a run stops, with no day to follow,
    // the strategy makes no move: a move is made before the next day is played.
    void AfterDay(const Session& session, bool dayToFollow = true);
    // Once the game stopped or ended.
    void Finish(const Session& session);

    const Books& GetBooks() const { return books_; }
    std::int64_t MovesMade() const;

  private:
    class ActionMoves;
    std::unique_ptr<Strategy> strategy_;
    std::unique_ptr<ActionMoves> moves_;
    Books books_;
};

}  // namespace velmor::sim

#include "sim/StrategyRun.h"

#include "control/PlayerActions.h"

namespace velmor::sim {

// The moves go to the player's actions, on the controller's current game: the one the
// session plays while it runs.
class StrategyRun::ActionMoves : public Strategy::Moves {
  public:
    ActionResult Do(const PlayerAction& action) override {
        ++made;
        return actions_.Do(action);
    }
    std::int64_t made = 0;

  private:
    PlayerActions actions_;
};

StrategyRun::StrategyRun(std::unique_ptr<Strategy> strategy, const Session& session)
    : strategy_(std::move(strategy)),
      moves_(std::make_unique<ActionMoves>()),
      books_(session.GameInPlay()) {}

StrategyRun::~StrategyRun() = default;

std::int64_t StrategyRun::MovesMade() const {
    return moves_->made;
}

void StrategyRun::AfterDay(const Session& session, bool dayToFollow) {
    const Game& game = session.GameInPlay();
    books_.AfterDay(game);
    bool check = game.date.Day() == 1;
    // Once the game is over the controller holds the next one: no move goes there.
    if (dayToFollow && !session.Ended() && !session.CalendarEnded()) {
        const std::int64_t before = moves_->made;
        strategy_->Play(PlayerView(game), *moves_);
        check = check || moves_->made != before;
    }
    if (check) {
        books_.Check(game);
    }
}

void StrategyRun::Finish(const Session& session) {
    books_.Check(session.GameInPlay());
}

}  // namespace velmor::sim

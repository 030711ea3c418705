#include "control/GameSession.h"

namespace velmor {

GameSession::GameSession() = default;

GameSession::~GameSession() {
    // Saves still on their way land before the game they came from goes.
    writer.WaitIdle();
}

GameSession::Scope::Scope(GameSession& session) : previous_(active_), engine_(session.engine) {
    active_ = &session;
}

GameSession::Scope::~Scope() {
    active_ = previous_;
}

}  // namespace velmor

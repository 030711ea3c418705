#include "control/GameSession.h"

namespace velmor {

GameSession::GameSession() = default;

GameSession::~GameSession() {
    // Saves still on their way land before the game they came from goes.
    writer.WaitIdle();
}

void GameSession::FreshController() {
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

GameSession::Scope::Scope(GameSession& session) : previous_(active_), engine_(session.engine) {
    active_ = &session;
}

GameSession::Scope::~Scope() {
    active_ = previous_;
}

}  // namespace velmor

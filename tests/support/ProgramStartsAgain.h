#pragma once

#include "control/GameSession.h"

namespace velmor::support {

// The controller's state of the bound session as a program starting again on the same
// platform (the same data, preferences and clock) has it, for a test that plays a next
// start of the program within one test.
inline void ProgramStartsAgain() {
    GameSession& s = GameSession::Active();
    s.current = nullptr;
    s.path.clear();
    s.start = false;
    s.playing = false;
    s.speed = 1;
    s.aiLeader = "AI 0";
    s.BonusRevenueMonthsRemaining = 0;
    s.RevenuePecentageModifier = 1.0;
    s.LuckModifier = 0;
    s.prestige = {};
    s.screens = {};
    s.gameEnded = nullptr;
}

}  // namespace velmor::support

/*
 * Composes the game-over texts from the ended game, which it only reads; a win and a loss name
 * different rivals.
 */
#include "screens/GameOverSummary.h"

#include <algorithm>

#include "control/Truncate.h"

namespace velmor {

namespace {

std::string WorthOf(const Player& p) {
    return p.GetName() + ": " + Truncate::Dollars(Truncate::Calc(p.GetWorth()));
}

}  // namespace

GameOverSummary GameOverSummary::Of(const Game& ended, bool won) {
    GameOverSummary s;
    s.title = won ? "You won!" : "You were eliminated";
    s.date = ended.GetDate().ShortText();
    s.outOf = " of " + std::to_string(ended.numAIs + 1);
    // back() is the last rival only because the list is expected in order of elimination. If it is
    // empty, rival stays empty.
    if (won && !ended.EliminatedPlayers.empty()) {
        s.rival = "Last rival, " + WorthOf(ended.EliminatedPlayers.back());
    } else if (!won && !ended.AIs.empty()) {
        // Among equal worths max_element returns the first, so a tie goes to the earlier opponent
        // in the list.
        const auto richest = std::max_element(
            ended.AIs.begin(), ended.AIs.end(),
            [](const Player& a, const Player& b) { return a.GetWorth() < b.GetWorth(); });
        s.rival = "Richest rival, " + WorthOf(*richest);
    }
    s.outlasted = "Opponents outlasted: " + std::to_string(ended.NumEliminatedAIs()) + " of " +
                  std::to_string(ended.numAIs);
    return s;
}

}  // namespace velmor

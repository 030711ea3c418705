#pragma once

#include <string>

#include "model/Game.h"

namespace velmor {

// What the game-over screen tells of the game that has just ended, taken from that game's
// stored figures at its end, before the next game replaces it. Working a worth out afresh
// would quote shares again from the game's random source; the stored ones are the figures
// the game ended on.
struct GameOverSummary {
    // "You won!" or "You were eliminated".
    std::string title;
    // The day the game ended: "1/1/2031".
    std::string date;
    // Among how many the rank is: " of 26" (every opponent and the user).
    std::string outOf;
    // The rival to measure oneself by: the richest one left when the user was eliminated,
    // the last one eliminated after a win. "Richest rival, Greta: $40.123 MIL"; empty
    // when there was none.
    std::string rival;
    // "Opponents outlasted: 12 of 25".
    std::string outlasted;

    static GameOverSummary Of(const Game& ended, bool won);
};

}  // namespace velmor

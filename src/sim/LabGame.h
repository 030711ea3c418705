#pragma once

#include "sim/GameRecord.h"
#include "sim/GameSetup.h"

namespace velmor::sim {

// Plays one game of a batch in this process to its end (or the length asked), as
// velmor-sim plays it alone in a fresh data folder: the settings and the profile are
// stored in preferences kept in memory, nothing is written anywhere, the strategy makes
// its moves and the books are watched. Replaces the process-wide game state as a
// session does.
GameRecord PlayLabGame(const GameSetup& setup);

}  // namespace velmor::sim

#pragma once

#include <nlohmann/json.hpp>
#include <optional>

#include "model/Game.h"

namespace velmor::sim {

// How a game ended, as the controller was told.
struct Outcome {
    double credits = 0;
    bool won = false;
    int rank = 0;
};

// The whole state of a game as one JSON object: the date, the market and its condition,
// the wealth tier, every industry and company, the user, the opponents still playing and
// the eliminated ones, the offers, the event lotteries and the days since the last event,
// and how the game ended when it did ("outcome", null while it runs). Reading it draws
// nothing: every figure is the one the game holds, never a fresh quote.
nlohmann::json GameState(const Game& game, const std::optional<Outcome>& outcome = std::nullopt);

}  // namespace velmor::sim

#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <vector>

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
// and how the game ended when it did ("outcome", null while it runs). It walks the save's
// member tables, so every saved member shows in it but the few `MembersLeftOut` names.
// Reading it draws nothing: every figure is the one the game holds, never a fresh quote.
nlohmann::json GameState(const Game& game, const std::optional<Outcome>& outcome = std::nullopt);

// A saved member as the save names it: its class ("Property" for the members every property
// inherits) and the member.
struct SavedMember {
    std::string_view owner;
    std::string_view member;
};

// The saved members the game state leaves out, each with its reason beside it in the
// state's vocabulary.
std::vector<SavedMember> MembersLeftOut();

}  // namespace velmor::sim

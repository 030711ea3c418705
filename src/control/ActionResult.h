#pragma once

#include <cstdint>
#include <string>

#include "control/ActionCheck.h"
#include "control/PlayerAction.h"

namespace velmor {

// What a move did.
struct ActionResult {
    PlayerAction action;
    // The check as it stood before the move.
    ActionCheck check;
    // Whether the move changed the game: a purchase that bought nothing did not.
    bool done = false;
    // How many: shares bought or sold, properties bought, employees hired or fired, office
    // levels added, loans the bank granted (one, also of nothing), months of revenue boost
    // now, the most shares the cash buys for a quote.
    std::int64_t count = 0;
    // The dollars it moved: paid for a purchase or an upgrade, received for a sale,
    // borrowed, paid off, staked at cards, or a share's quoted price.
    double amount = 0;
    // The user's cash and debt after the move.
    double cash = 0;
    std::int64_t debt = 0;
    // A card guess that was right.
    bool won = false;
    // What it did, or why it did nothing, as the news tells it; empty for a quote.
    std::string text;
};

}  // namespace velmor

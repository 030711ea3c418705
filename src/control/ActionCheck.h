#pragma once

#include <string>

namespace velmor {

// Whether a move can be made now, and if not why, with the figures that decide it.
struct ActionCheck {
    bool allowed = false;
    // Why the move cannot be made, in the news' words and figures; empty when it can.
    std::string reason;
    // What the move costs: a share's price, a down payment, the office, an upgrade, the
    // stake; what the holding fetches for a sale.
    double price = 0;
    // The user's cash now.
    double cash = 0;
    // The most the move can reach: the shares the cash buys, the shares held, the loan the
    // net worth allows, the employees the office holds, the debt a loan is allowed up to.
    double limit = 0;

    explicit operator bool() const { return allowed; }
};

}  // namespace velmor

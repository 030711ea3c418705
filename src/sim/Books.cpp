/*
 * Tests a running game's figures and share counts against fixed rules and keeps the first breach
 * as one dated line. AfterDay compares the numbers of opponents with those of its previous call
 * and then runs the market check; Check runs the market check and adds the participants' own
 * figures and the property offers. Breaches all pass through Record, which ignores those after the
 * first, so the order of the checks decides which one is reported. AfterDay has to be called for
 * each day played, or a departure is judged by the wrong date.
 */
#include "sim/Books.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "model/Business.h"
#include "model/Industry.h"

namespace velmor::sim {

namespace {

// Five market shares add up to one but for the rounding of their five divisions.
constexpr double kSharesTolerance = 1e-9;

// CheckMarket uses one number both here and for GetIndustry, so the names must stand in the order
// of the game's industries.
constexpr const char* kIndustryNames[] = {"Automotive", "Energy", "Pharmaceutical", "Retail",
                                          "Technology"};

std::string Figure(double x) {
    // Enough digits to tell a near miss from a hit.
    char buffer[64];
    // Seventeen significant digits tell any two doubles apart: 0.1 + 0.2 prints as
    // 0.30000000000000004, but 0.3 as 0.29999999999999999.
    std::snprintf(buffer, sizeof buffer, "%.17g", x);
    return buffer;
}

// The first figure of a participant that is no plain number, by name; empty when all are.
std::string NotFiniteIn(const Player& p) {
    const auto bad = [](double x) { return !std::isfinite(x); };
    if (bad(p.money)) {
        return "cash";
    }
    if (bad(p.worth)) {
        return "net worth";
    }
    // A loan or mortgage that is not there is passed over; one that is there must have all three
    // figures finite.
    if (p.loan && (bad(p.loan->principle) || bad(p.loan->payments) || bad(p.loan->interestRate))) {
        return "bank loan";
    }
    for (const auto& m : p.mortgages) {
        if (m && (bad(m->principle) || bad(m->payments) || bad(m->interestRate))) {
            return "a mortgage";
        }
    }
    for (const auto& home : p.realEstate->usersHomes) {
        if (bad(home->actualValue) || bad(home->baseValue) || bad(home->actualIncome) ||
            bad(home->baseIncome)) {
            return "a property";
        }
    }
    return {};
}

}  // namespace

Books::Books(const Game& game)
    : opponents_(game.AIs.size()), eliminated_(game.EliminatedPlayers.size()) {}

void Books::Record(const Game& game, const std::string& what) {
    if (fault_) {
        return;
    }
    std::string line = game.date.ShortText();
    line += ": ";
    line += what;
    fault_ = line;
}

void Books::AfterDay(const Game& game) {
    const std::size_t opponents = game.AIs.size();
    const std::size_t eliminated = game.EliminatedPlayers.size();
    if (opponents != opponents_ || eliminated != eliminated_) {
        const bool newYear = game.date.Month() == 1 && game.date.Day() == 1;
        if (!newYear) {
            // On 1 January exactly one opponent must move from one list to the other: 25 playing
            // and 0 eliminated may become 24 and 1. Adding one to the new count avoids subtracting
            // from an unsigned zero.
            Record(game, "an opponent left on a day that is not 1 January");
        } else if (opponents + 1 != opponents_ || eliminated != eliminated_ + 1) {
            Record(game, std::to_string(opponents_) + " opponents became " +
                             std::to_string(opponents) + " on one new year, with " +
                             std::to_string(eliminated - eliminated_) + " eliminated");
        }
        // The counts move on even after a breach, so the next day is compared with this one.
        opponents_ = opponents;
        eliminated_ = eliminated;
    }
    if (!std::isfinite(game.user.money)) {
        Record(game, "your cash is no number: " + Figure(game.user.money));
    }
    CheckMarket(game);
}

void Books::CheckMarket(const Game& game) {
    if (fault_) {
        return;
    }
    if (!std::isfinite(game.marketCondition)) {
        Record(game, "the market condition is " + Figure(game.marketCondition));
        return;
    }
    // Everybody who ever held shares: an eliminated opponent sold them all when it left.
    std::int64_t held[25] = {};
    // Adds a participant's shares to the totals per company. A place in stocks must be the
    // company's indexPosition, because the totals are read back by that below.
    const auto holdings = [&](const Player& p) {
        for (std::size_t i = 0; i < p.stocks.size(); ++i) {
            if (p.stocks[i] < 0) {
                // The participant comes in by reference, so comparing addresses tells the user
                // from an opponent; a copy would never match.
                Record(game, (&p == &game.user ? std::string("you hold") : p.GetName() + " holds") +
                                 " " + std::to_string(p.stocks[i]) + " shares of company " +
                                 std::to_string(i));
            }
            held[i] += p.stocks[i];
        }
    };
    holdings(game.user);
    for (const Player& p : game.AIs) {
        holdings(p);
    }
    for (const Player& p : game.EliminatedPlayers) {
        holdings(p);
    }
    for (int industry = 0; industry < 5; ++industry) {
        const Industry& in = *game.businesses.GetIndustry(industry);
        const std::string_view name = kIndustryNames[industry];
        if (!std::isfinite(in.baseValue) || !std::isfinite(in.totalValue)) {
            Record(game, std::string(name) + "'s value is no number");
        }
        double shares = 0;
        for (const Business& b : in.businesses) {
            shares += b.percentage;
            const int index = b.indexPosition;
            if (!std::isfinite(b.stockPrice) || !std::isfinite(b.brandValue)) {
                Record(game, b.GetName() + "'s share price or brand is no number");
            }
            // Whole numbers well below 2^53: the sum is exact.
            const double all = static_cast<double>(held[index]) + b.availableStocks;
            // Held and free shares must make the share count exactly, with no tolerance, so a
            // single share lost or made up in a trade shows.
            if (b.availableStocks < 0 || all != Business::kShareCount) {
                Record(game, b.GetName() + ": " + std::to_string(held[index]) +
                                 " shares held and " + Figure(b.availableStocks) + " free make " +
                                 Figure(all) + ", not the share count");
            }
        }
        // Written as a negated test so that a sum that is NaN fails too, since every comparison
        // with NaN is false. A sum of 1.0000000005 passes and 1.00000001 does not.
        if (!(std::fabs(shares - 1) <= kSharesTolerance)) {
            Record(game, std::string(name) + "'s market shares add up to " + Figure(shares));
        }
    }
}

void Books::Check(const Game& game) {
    CheckMarket(game);
    // A fault already found would be kept anyway, so the remaining figures need not be read.
    if (fault_) {
        return;
    }
    const auto figures = [&](const Player& p) {
        if (const std::string what = NotFiniteIn(p); !what.empty()) {
            Record(game, (&p == &game.user ? std::string("your") : p.GetName() + "'s") + " " +
                             what + " is no number");
        }
    };
    figures(game.user);
    for (const Player& p : game.AIs) {
        figures(p);
    }
    for (const Player& p : game.EliminatedPlayers) {
        figures(p);
    }
    // The same loop serves houses and apartments. For offers only the actual value and income are
    // tested, while a participant's homes have their base figures tested too.
    for (const PropertyList* offers : {&game.availableHouses, &game.availableApartments}) {
        for (const auto& offer : *offers) {
            if (!std::isfinite(offer->actualValue) || !std::isfinite(offer->actualIncome)) {
                Record(game, "an offer's value or rent is no number");
            }
        }
    }
}

}  // namespace velmor::sim

// The opponents' debts, property values and holdings, worked out again only after the steps
// that can change them, are what a recomputation finds after every day of many games.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "model/Game.h"
#include "model/Player.h"
#include "support/TestSeam.h"

namespace velmor {
namespace {

// Plays `days` days as the display does (the day, then every opponent's net worth), and
// after each compares every opponent's debt and property value with a recomputation, and
// the net worths the display found with those worked out afresh from the same draws; the
// first difference, or nothing.
std::string FirstStaleBook(Game& game, int days) {
    for (int day = 0; day < days; ++day) {
        game.CallNewDay();
        const engine::Random::State before = engine::Random::GetState();
        game.CalcAINetWorth();
        const engine::Random::State after = engine::Random::GetState();
        std::vector<double> shown;
        for (const Player& p : game.AIs) {
            shown.push_back(p.GetWorth());
        }
        engine::Random::SetState(before);
        for (std::size_t i = 0; i < game.AIs.size(); ++i) {
            Player& p = game.AIs[i];
            const double worth = p.NetWorth(game.businesses);
            if (std::bit_cast<std::uint64_t>(worth) != std::bit_cast<std::uint64_t>(shown[i])) {
                return p.GetName() + " on " + game.GetDate().ShortText() + ": net worth " +
                       std::to_string(shown[i]) + " for " + std::to_string(worth);
            }
        }
        if (engine::Random::GetState() != after) {
            return "the refresh on " + game.GetDate().ShortText() + " drew otherwise";
        }
        for (Player& p : game.AIs) {
            const std::int64_t debt = p.GetDebt();
            const double properties = p.PropertyWorth();
            p.CalcDebt();
            if (p.GetDebt() != debt || p.realEstate->CalculateNetWorth() != properties) {
                return p.GetName() + " on " + game.GetDate().ShortText() + ": debt " +
                       std::to_string(debt) + " for " + std::to_string(p.GetDebt()) +
                       ", properties " + std::to_string(properties) + " for " +
                       std::to_string(p.realEstate->CalculateNetWorth());
            }
        }
    }
    return {};
}

TEST(OpponentsBooks, StandAsARecomputationFindsThemAfterEveryDay) {
    engine::LogCapture quiet;
    support::TestSeam seam;
    int mortgaged = 0;
    int holders = 0;
    for (std::uint32_t seed = 1; seed <= 24; ++seed) {
        engine::Random::Seed(seed);
        // Eliminations from the first year on in half of them, none in the others.
        seam.gamesPlayed = seed % 2 == 0 ? 10 : 0;
        Game game(seed % 2 == 0 ? 4 : -1, 35);
        const std::string stale = FirstStaleBook(game, 3 * 365);
        EXPECT_EQ(stale, "") << "seed " << seed;
        for (const Player& p : game.AIs) {
            mortgaged += p.GetDebt() > 0 ? 1 : 0;
            holders +=
                std::any_of(p.stocks.begin(), p.stocks.end(), [](std::int64_t n) { return n > 0; })
                    ? 1
                    : 0;
        }
    }
    // The opponents did borrow and buy shares, so that their books and holdings moved.
    EXPECT_GT(mortgaged, 0);
    EXPECT_GT(holders, 0);
}

TEST(OpponentsBooks, StandOverALongGameWhoseMortgagesArePaidOff) {
    engine::LogCapture quiet;
    support::TestSeam seam;
    engine::Random::Seed(7);
    Game game(-1, 35);
    EXPECT_EQ(FirstStaleBook(game, 45 * 365), "");
}

}  // namespace
}  // namespace velmor

// The opponents' debts, property values and holdings, worked out again only after the steps
// that can change them, are what a recomputation finds after every day of many games.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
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

// Hands every draw over from the generator itself while installed, so that each draw is
// asked of a source one by one instead of taken straight from the generator.
class GeneratorThroughASource : public engine::RandomSource {
  public:
    GeneratorThroughASource() : previous_(engine::Random::Install(this)) {}
    ~GeneratorThroughASource() override { engine::Random::Install(previous_); }
    GeneratorThroughASource(const GeneratorThroughASource&) = delete;
    GeneratorThroughASource& operator=(const GeneratorThroughASource&) = delete;

    float Value() override { return engine::Random::GeneratorValue(); }
    float Range(float a, float b) override { return engine::Random::GeneratorRange(a, b); }
    int Range(int a, int b) override { return engine::Random::GeneratorRange(a, b); }

  private:
    engine::RandomSource* previous_;
};

// What each day of a game leaves that any draw or sum taken otherwise would change: the
// generator's state and every participant's cash, debt and net worth, bit for bit.
std::vector<std::uint64_t> DaysOf(std::uint32_t seed, int days, bool throughASource) {
    engine::Random::Seed(seed);
    std::optional<GeneratorThroughASource> source;
    if (throughASource) {
        source.emplace();
    }
    Game game(seed % 2 == 0 ? 4 : -1, 35);
    std::vector<std::uint64_t> figures;
    for (int day = 0; day < days; ++day) {
        game.CallNewDay();
        game.UserNetWorth();
        game.CalcAINetWorth();
        const engine::Random::State state = engine::Random::GetState();
        figures.push_back(state.state);
        figures.push_back(std::bit_cast<std::uint64_t>(game.user.money));
        figures.push_back(std::bit_cast<std::uint64_t>(game.user.GetWorth()));
        for (const Player& p : game.AIs) {
            figures.push_back(std::bit_cast<std::uint64_t>(p.money));
            figures.push_back(static_cast<std::uint64_t>(p.GetDebt()));
            figures.push_back(std::bit_cast<std::uint64_t>(p.GetWorth()));
        }
    }
    return figures;
}

// The market's day, the dividends, the portfolios' months and the display's quotes take
// the generator's draws in loops of their own; with a source installed they ask for the
// same draws one by one. Both ways play the same game.
TEST(OpponentsBooks, StandTheSameWhenEveryDrawIsAskedOfASource) {
    engine::LogCapture quiet;
    support::TestSeam seam;
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        seam.gamesPlayed = seed % 2 == 0 ? 10 : 0;
        const std::vector<std::uint64_t> direct = DaysOf(seed, 4 * 365, false);
        const std::vector<std::uint64_t> asked = DaysOf(seed, 4 * 365, true);
        ASSERT_EQ(direct.size(), asked.size()) << "seed " << seed;
        const auto differs = std::mismatch(direct.begin(), direct.end(), asked.begin());
        EXPECT_EQ(differs.first, direct.end())
            << "seed " << seed << ": figure " << (differs.first - direct.begin()) << " differs";
    }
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

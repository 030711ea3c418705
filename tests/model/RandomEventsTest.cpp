// Random events: the lotteries of who is struck, the daily countdown, and the good and
// bad events with their sentences, amounts and bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "model/Game.h"
#include "model/House.h"
#include "support/RecordingSeam.h"

namespace velmor {
namespace {

using engine::ScriptedRandom;

class RandomEvents : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Random::Seed(11);
        game = std::make_unique<Game>(2, 3);
        seam.Forget();
    }

    // The tickets of a lottery in order, as runs of (ticket, how many).
    static std::vector<std::pair<int, int>> Runs(const std::vector<int>& lottery) {
        std::vector<std::pair<int, int>> runs;
        for (int ticket : lottery) {
            if (runs.empty() || runs.back().first != ticket) {
                runs.emplace_back(ticket, 0);
            }
            ++runs.back().second;
        }
        return runs;
    }

    // A participant whose net worth is its cash: no shares, no property, no debt.
    static void WorthOnlyCash(Player& player, double money) {
        player.stocks.fill(0);
        player.realEstate = std::make_unique<RealEstate>();
        player.mortgages.clear();
        player.loan = nullptr;
        player.money = money;
    }

    support::RecordingSeam seam;
    std::unique_ptr<Game> game;
};

TEST_F(RandomEvents, LuckBuysGoodTicketsAndSavesBadOnes) {
    const double luck[] = {0, 5, 120};
    for (std::size_t i = 0; i < 3; ++i) {
        game->AIs[i].LuckyPrestige = luck[i];
    }
    game->user.LuckyPrestige = 100;
    game->goodRNG = {42};
    game->badRNG = {42};

    game->InitRnG();
    game->InitRnG();  // rebuilt, not added to

    using Runs = std::vector<std::pair<int, int>>;
    EXPECT_EQ(RandomEvents::Runs(game->goodRNG), (Runs{{0, 10}, {1, 15}, {2, 130}, {99, 110}}));
    // Luck of 100 or more: no bad ticket at all.
    EXPECT_EQ(RandomEvents::Runs(game->badRNG), (Runs{{0, 100}, {1, 95}}));
}

TEST_F(RandomEvents, ANewUsersLuckIsItsLevelAndTheBonus) {
    seam.prestige.LuckyPrestige = 4;
    seam.luckModifier = 30;
    const Game fresh(0, 0);
    EXPECT_EQ(fresh.goodRNG, std::vector<int>(44, 99));
    EXPECT_EQ(fresh.badRNG, std::vector<int>(66, 99));
}

TEST_F(RandomEvents, NoEventDuringTheFirst66DaysNorThe66DaysAfterOne) {
    WorthOnlyCash(game->user, 1'000'000);
    const double userTicket = static_cast<double>(game->goodRNG.size() - 1);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "a new game" : "after an event");
        ScriptedRandom none({});
        for (int day = 1; day <= 66; ++day) {
            game->ProcRng();
        }
        EXPECT_EQ(none.Taken(), 0u);
        EXPECT_EQ(game->rngDays, 66);
        // From the 67th day a draw decides; below 0.9925 nothing happens.
        none.Add({0.99});
        game->ProcRng();
        EXPECT_EQ(game->rngDays, 67);
        EXPECT_TRUE(seam.events.empty());
        // The user's good ticket, the first row, the smallest share of the worth.
        none.Add({0.9925, 0.0, userTicket, 0.0, 0.0});
        game->ProcRng();
        EXPECT_EQ(none.Remaining(), 0u);
        ASSERT_EQ(seam.events.size(), 1u);
        EXPECT_TRUE(seam.events[0].good);
        EXPECT_EQ(game->rngDays, 0);
        seam.Forget();
    }
}

TEST_F(RandomEvents, TheTicketDrawnSaysWhoIsStruck) {
    for (std::size_t i = 0; i < 3; ++i) {
        WorthOnlyCash(game->AIs[i], 1'000'000);
    }
    WorthOnlyCash(game->user, 1'000'000);
    game->InitRnG();
    const std::vector<int> good = game->goodRNG, bad = game->badRNG;
    // One good ticket of the second opponent and one bad ticket of the user.
    const auto firstOf = [](const std::vector<int>& lottery, int ticket) {
        return static_cast<double>(std::find(lottery.begin(), lottery.end(), ticket) -
                                   lottery.begin());
    };
    game->rngDays = 70;
    ScriptedRandom script({1.0, 0.44, firstOf(good, 1), 0.0, 0.0});
    game->ProcRng();
    script.Add({1.0, 0.46, firstOf(bad, 99), 0.0, 0.0});
    game->rngDays = 70;
    game->ProcRng();
    EXPECT_EQ(script.Remaining(), 0u);
    ASSERT_EQ(seam.events.size(), 2u);
    EXPECT_EQ(seam.events[0].text, game->AIs[1].name + " had successful penny stocks!");
    EXPECT_EQ(game->AIs[1].money, 1'000'000 + 1'000);
    EXPECT_EQ(seam.events[1].text, "You have been sued!");
    EXPECT_EQ(game->user.money, 1'000'000 - 1'000);
    EXPECT_EQ(game->AIs[0].money, 1'000'000);
    EXPECT_EQ(game->AIs[2].money, 1'000'000);
}

TEST_F(RandomEvents, AnEmptyLotteryBringsNoEvent) {
    // No opponents and a user lucky beyond 100: there is nobody to strike badly.
    game->AIs.clear();
    game->user.LuckyPrestige = 100;
    game->InitRnG();
    ASSERT_TRUE(game->badRNG.empty());
    game->rngDays = 70;
    ScriptedRandom script({1.0, 0.5});
    game->ProcRng();
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_TRUE(seam.events.empty());
    EXPECT_EQ(game->rngDays, 71);
}

TEST_F(RandomEvents, AWalkThatFallsThroughEveryRowLeavesTheCountdownRunning) {
    WorthOnlyCash(game->user, 1'000'000);
    const double goodTicket = static_cast<double>(game->goodRNG.size() - 1);
    const double badTicket = static_cast<double>(game->badRNG.size() - 1);
    game->rngDays = 70;
    ScriptedRandom script({});
    // Every row's draw exactly at its chance, which is not below it: 0.2, or 0.15 for the
    // lottery and 0.25 for the audit.
    script.Add({1.0, 0.0, goodTicket, 0.2, 0.2, 0.2, 0.2, 0.2, 0.15});
    script.Add({1.0, 0.9, badTicket, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.25});
    game->ProcRng();
    game->ProcRng();
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_TRUE(seam.events.empty());
    EXPECT_EQ(game->user.money, 1'000'000);
    EXPECT_EQ(game->rngDays, 72);
    // So the very next day may bring one.
    script.Add({1.0, 0.0, goodTicket, 0.1, 0.0});
    game->ProcRng();
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(seam.events.size(), 1u);
    EXPECT_EQ(game->rngDays, 0);
}

// The draws of a walk that takes a row (1-based) with a draw just below its chance: the
// rows before it fail, then the row's fraction.
std::vector<double> TakeRow(int row, double chance, double fraction) {
    std::vector<double> draws(static_cast<std::size_t>(row - 1), 0.3);
    draws.push_back(chance - 0.01);
    draws.push_back(fraction);
    return draws;
}

// The chance of each row: a good event's and a bad event's.
constexpr double kGoodChance[] = {0.2, 0.2, 0.2, 0.2, 0.2, 0.15};
constexpr double kBadChance[] = {0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.25};

TEST_F(RandomEvents, GoodEventsSayWhatHappenedAndPayWithinTheirBounds) {
    // Fractions that are exact in single precision, so that the amounts are too.
    const struct {
        bool user;
        int row;
        double worth;
        double fraction;
        double amount;
        const char* text;
    } cases[] = {
        {true, 1, 1e6, 0.015625, 15'625, "You had successful penny stocks!"},
        {true, 1, 1e6, 0.0, 1'000, "You had successful penny stocks!"},
        {false, 1, -5e6, 0.025, 1'000, " had successful penny stocks!"},
        {true, 2, 1e6, 0.015625, 15'625, "You gave a series of keynotes at multiple events!"},
        {false, 2, 1e5, 0.0, 1'000, " gave a series of keynotes at multiple events!"},
        {true, 3, 1e6, 0.03125, 31'250, "You successfully won a lawsuit!"},
        {true, 3, 1e6, 0.0, 5'000, "You successfully won a lawsuit!"},
        {false, 3, 1e10, 0.05, 90'000'000, " successfully won a lawsuit!"},
        {true, 4, 1e6, 0.015625, 15'625,
         "You successfully bought and sold some underpriced stocks!"},
        {false, 4, 0, 0.025, 1'000, " successfully bought and sold some underpriced stocks!"},
        {true, 5, 1e6, 0.0625, 62'500, " Your recieved an Inheritence from your late relative."},
        {true, 5, 1e6, 0.0, 25'000, " Your recieved an Inheritence from your late relative."},
        {false, 5, 1e8, 0.1, 4'000'000, " recieved an Inheritence from their late relative."},
        {true, 6, 1e6, 0.125, 125'000, "You won the Lottery!"},
        {true, 6, 1e5, 0.125, 100'000, "You won the Lottery!"},
        {true, 6, 1e10, 5.0, 5'000'000'000, "You won the Lottery!"},
        {false, 6, 1e9, 5.0, 5'000'000'000, " won the Lottery!"},
    };
    for (const auto& c : cases) {
        Player& player = c.user ? game->user : game->AIs[1];
        SCOPED_TRACE(::testing::Message() << player.name << ", row " << c.row << ", worth "
                                          << c.worth << ", fraction " << c.fraction);
        WorthOnlyCash(player, c.worth);
        seam.Forget();
        game->rngDays = 80;
        ScriptedRandom script({});
        for (double d : TakeRow(c.row, kGoodChance[c.row - 1], c.fraction)) {
            script.Add({d});
        }
        game->GoodRandomEventGenerator(player);
        EXPECT_EQ(script.Remaining(), 0u);
        ASSERT_EQ(seam.events.size(), 1u);
        EXPECT_TRUE(seam.events[0].good);
        EXPECT_EQ(seam.events[0].text, c.user ? c.text : player.name + c.text);
        EXPECT_EQ(seam.events[0].amount, c.amount);
        EXPECT_EQ(player.money, c.worth + c.amount);
        EXPECT_EQ(game->rngDays, 0);
    }
}

TEST_F(RandomEvents, BadEventsSayWhatHappenedAndCostAtLeastTheirMinimum) {
    const struct {
        bool user;
        int row;
        double worth;
        double property;  // the value of the portfolio, on top of the cash
        double fraction;
        double loss;
        const char* text;
    } cases[] = {
        {true, 1, 1e6, 0, 0.015625, 15'625, "You have been sued!"},
        {true, 1, 500, 0, 0.0, 1'000, "You have been sued!"},  // into the red
        {false, 1, -1e6, 0, 0.025, 1'000, " has been sued!"},
        {true, 2, 1e6, 0, 0.0078125, 7'812.5, "Your house burned down!"},
        {false, 2, 1e6, 0, 0.0, 5'000, "'s house burned down!"},
        {true, 3, 1e6, 0, 0.0078125, 7'812.5, "You had a bad luck in Vegas"},
        {false, 3, 1e5, 0, 0.002, 1'000, " had bad luck in Vegas"},
        // The hurricane takes a share of the portfolio, not of the net worth.
        {true, 4, 1e8, 1e6, 0.0625, 62'500, "Your rental properties were hit by a Hurricane"},
        {true, 4, 1e8, 0, 0.085, 25'000, "Your rental properties were hit by a Hurricane"},
        {false, 4, 1e6, 0, 0.015, 25'000, "'s rental properties were hit by a Hurricane"},
        {true, 5, 1e6, 0, 0.015625, 15'625, "Your Identity was stolen"},
        {false, 5, 1e5, 0, 0.01, 3'000, "'s Identity was stolen"},
        {true, 6, 1e7, 0, 0.0078125, 78'125, "You got into a car accident!"},
        {false, 6, 1e6, 0, 0.001, 10'000, " got into a car accident!"},
        {true, 7, 1e6, 0, 0.03125, 31'250, "You were audited by the IRS"},
        {false, 7, 1e4, 0, 0.05, 1'000, " was audited by the IRS"},
    };
    for (const auto& c : cases) {
        Player& player = c.user ? game->user : game->AIs[2];
        SCOPED_TRACE(::testing::Message() << player.name << ", row " << c.row << ", worth "
                                          << c.worth << ", fraction " << c.fraction);
        WorthOnlyCash(player, c.worth);
        if (c.property > 0) {
            auto house = std::make_unique<House>();
            house->actualValue = c.property;
            player.realEstate->usersHomes.push_back(std::move(house));
        }
        seam.Forget();
        game->rngDays = 80;
        ScriptedRandom script({});
        for (double d : TakeRow(c.row, kBadChance[c.row - 1], c.fraction)) {
            script.Add({d});
        }
        game->BadRandomEventGenerator(player);
        EXPECT_EQ(script.Remaining(), 0u);
        ASSERT_EQ(seam.events.size(), 1u);
        EXPECT_FALSE(seam.events[0].good);
        EXPECT_EQ(seam.events[0].text, c.user ? c.text : player.name + c.text);
        EXPECT_EQ(seam.events[0].amount, -c.loss);
        EXPECT_EQ(player.money, c.worth - c.loss);
        EXPECT_EQ(game->rngDays, 0);
    }
}

TEST_F(RandomEvents, TheFractionIsDrawnBeforeTheNetWorthIsQuoted) {
    // With shares in hand the net worth takes a quote, itself a draw: the fraction comes
    // first, then the quote (0 at a condition of 0.5 is the bare price). The hurricane
    // takes no quote at all.
    game->businesses.NewDay(0.5);
    const double price = game->businesses.BusinessAt(3).stockPrice;
    ASSERT_GT(price, 0);
    WorthOnlyCash(game->user, 1'000'000);
    game->user.stocks[3] = 1'000;
    const double worth = 1'000'000 + 1'000 * price;

    ScriptedRandom script({0.0, 0.015625, 0.0});
    game->GoodRandomEventGenerator(game->user);
    EXPECT_EQ(script.Remaining(), 0u);
    ASSERT_EQ(seam.events.size(), 1u);
    EXPECT_DOUBLE_EQ(seam.events[0].amount, 0.015625 * worth);

    game->user.money = 1'000'000;
    script.Add({0.0, 0.0078125, 0.0});
    game->BadRandomEventGenerator(game->user);
    EXPECT_EQ(script.Remaining(), 0u);
    ASSERT_EQ(seam.events.size(), 2u);
    EXPECT_DOUBLE_EQ(seam.events[1].amount, -0.0078125 * worth);

    script.Add({0.3, 0.3, 0.3, 0.0, 0.05});
    game->BadRandomEventGenerator(game->user);
    EXPECT_EQ(script.Remaining(), 0u);
    ASSERT_EQ(seam.events.size(), 3u);
    EXPECT_EQ(seam.events[2].amount, -25'000);
}

}  // namespace
}  // namespace velmor

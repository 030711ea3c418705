// A participant's finances: how the user and the opponents start, their share trading,
// monthly dividends, debt, net worth, the bank's limits and the net-worth history.
#include "model/Player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "model/ArithmeticError.h"
#include "model/Businesses.h"
#include "support/TestSeam.h"

namespace velmor {
namespace {

// The tests treat this as a company's full share count: pool plus holdings should add up to it,
// and ReimberseStocks cuts a holding back to it. It is well within the range a double holds
// exactly, so casts to double for comparison with availableStocks lose nothing.
constexpr std::int64_t kAllShares = 10'000'000'000;

// The eight prestige levels in the order an opponent draws them.
std::array<double, 8> Levels(const Player& p) {
    // The order matters because LevelsFollowDifficultyNameAndGamesPlayed pairs index i here with
    // the i-th scripted draw. Starting money comes first, so the first draw also decides an
    // opponent's opening cash.
    return {p.StartingMoneyPrestige,          p.LowerInterestRatePrestige,
            p.HigherDividendPrestige,         p.HigherRentPrestige,
            p.EffectiveMarketingPrestige,     p.EffectivePropertyManagementPrestige,
            p.RealEstateAppreciationPrestige, p.LuckyPrestige};
}

// ---------------------------------------------------------------- the user

TEST(UserStart, StartsWith100000AndNothingElse) {
    support::TestSeam seam;
    engine::ScriptedRandom noDraws({});
    const Player p;
    EXPECT_EQ(p.GetName(), "You");
    EXPECT_DOUBLE_EQ(p.money, 100'000);
    for (const std::int64_t held : p.stocks) {
        EXPECT_EQ(held, 0);
    }
    EXPECT_TRUE(p.mortgages.empty());
    ASSERT_NE(p.realEstate, nullptr);
    EXPECT_EQ(p.realEstate->Count(), 0);
    EXPECT_FALSE(p.realEstate->management.OwnsCompany());
    EXPECT_EQ(p.GetDebt(), 0);
    // Worth is a stored figure, so it still reads 0 beside 100,000 in cash until NetWorth has been
    // run.
    EXPECT_EQ(p.GetWorth(), 0);
    EXPECT_TRUE(p.worthHistorical.empty());
    for (const double level : Levels(p)) {
        EXPECT_EQ(level, 0);
    }
    // A new player holds a real loan object with no principal rather than a null pointer. It is
    // not marked paid, although nothing is owed.
    ASSERT_NE(p.loan, nullptr);
    EXPECT_EQ(p.loan->GetPrincipal(), 0);
    EXPECT_EQ(p.loan->GetInterestRate(), 0);
    EXPECT_EQ(p.loan->GetPayment(), 0);
    EXPECT_EQ(p.loan->remainingMonths, 360);
    EXPECT_FALSE(p.loan->paid);
}

TEST(UserStart, TakesTheBoughtPrestigeLevelsAndTheLuckBonus) {
    support::TestSeam seam;
    // The values are in the order of Levels. The first gives the cash, 100,000 × (3 + 1) =
    // 400,000, and the last is raised by the luck modifier, 2 + 35 = 37.
    seam.prestige = {3, 4, 5, 6, 7, 8, 9, 2};
    seam.luckModifier = 35;
    const Player p;
    EXPECT_DOUBLE_EQ(p.money, 400'000);
    const std::array<double, 8> expected = {3, 4, 5, 6, 7, 8, 9, 37};
    EXPECT_EQ(Levels(p), expected);
}

// ---------------------------------------------------------------- the opponents

TEST(OpponentStrength, LevelsFollowDifficultyNameAndGamesPlayed) {
    // In the full-strength rows the three levels are one weight apart: Jake at difficulty 2 steps
    // by 18 (5, 23, 41), and at half strength by 9 (2, 11, 20). The name changes that step, so
    // Abby gets 20 instead of 18, and Cash Hoardwell at difficulty 4 gets 216 instead of 72.
    struct Case {
        const char* name;
        int difficulty;
        int gamesPlayed;
        std::array<double, 3> levels;  // the level for each drawn multiple 0, 1, 2
    } const cases[] = {
        {"Jake", 2, 5, {5, 23, 41}},
        {"Jake", 2, 4, {5, 23, 41}},  // the fifth game: full strength
        {"Jake", 2, 3, {2, 11, 20}},  // the fourth game: half strength
        {"Jake", 2, 0, {2, 11, 20}},
        {"Jake", -1, 0, {0, 0, 1}},
        {"Jake", -1, 5, {0, 1, 2}},
        {"Jake", 0, 5, {0, 2, 4}},
        {"Jake", 1, 5, {1, 7, 13}},
        {"Jake", 3, 5, {11, 47, 83}},
        {"Jake", 4, 5, {23, 95, 167}},
        {"Jake", 7, 5, {1, 8, 15}},  // any other difficulty is its own weight
        {"Abby", 2, 5, {5, 25, 45}},
        {"Cash Hoardwell", 4, 5, {71, 287, 503}},
        {"Marisol", 0, 5, {0, 0, 0}},
    };
    // Each level takes a fresh multiple; the opponent gets no luck bonus.
    const int drawn[8] = {2, 0, 1, 2, 0, 1, 2, 0};
    for (const Case& c : cases) {
        support::TestSeam seam;
        seam.gamesPlayed = c.gamesPlayed;
        // A bonus applied to opponents by mistake would show in the last level: Jake at difficulty
        // 2 in the sixth game draws 0 there and must stay at 5, not 40.
        seam.luckModifier = 35;
        // This list has to match drawn above, since the expected level is looked up by the drawn
        // multiple. The constructor must use exactly these eight values, one for each level, which
        // the check of Remaining confirms.
        engine::ScriptedRandom script({2, 0, 1, 2, 0, 1, 2, 0});
        const Player p(c.name, c.difficulty);
        const std::string what = std::string(c.name) + " at " + std::to_string(c.difficulty) +
                                 " in game " + std::to_string(c.gamesPlayed + 1);
        EXPECT_EQ(script.Remaining(), 0u) << what;
        const std::array<double, 8> levels = Levels(p);
        for (std::size_t i = 0; i < levels.size(); ++i) {
            EXPECT_EQ(levels[i], c.levels[static_cast<std::size_t>(drawn[i])])
                << what << ", level " << i;
        }
        // The first draw is 2, so the starting-money level is the third of the row. For Jake at
        // difficulty 2 and full strength that makes 100,000 × (41 + 1) = 4,200,000.
        EXPECT_DOUBLE_EQ(p.money, 100'000 * (c.levels[2] + 1)) << what;
        EXPECT_EQ(p.GetName(), c.name);
        ASSERT_NE(p.loan, nullptr) << what;
        EXPECT_EQ(p.loan->GetPrincipal(), 0) << what;
    }
}

// The scripted test fixes the multiples; this one checks that the generator itself yields 0, 1 and
// 2 and nothing else. Twenty fixed seeds give 160 levels. Each must be one of Jake's three, and
// comparing the seen set with the allowed one at the end also proves that none of the three is
// missing.
TEST(OpponentStrength, WithTheRealSourceEveryLevelIsOneOfTheThree) {
    support::TestSeam seam;
    seam.gamesPlayed = 9;
    const std::set<double> allowed = {5, 23, 41};
    std::set<double> seen;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        engine::Random::Seed(seed);
        const Player p("Jake", 2);
        for (const double level : Levels(p)) {
            EXPECT_TRUE(allowed.contains(level)) << "seed " << seed << ": " << level;
            seen.insert(level);
        }
        EXPECT_DOUBLE_EQ(p.money, 100'000 * (p.StartingMoneyPrestige + 1)) << "seed " << seed;
    }
    EXPECT_EQ(seen, allowed);
}

// The modifier turns a difficulty weight into the weight for a given name, and the result is a
// whole number with the fraction dropped: Abby's 18 × 1.15 = 20.7 becomes 20. Names without a rule
// of their own, such as Jake, leave the weight as it is.
TEST(OpponentStrength, NameModifier) {
    struct Case {
        const char* name;
        double weight;
        double result;
    } const cases[] = {
        {"Bertram", 18, 27},
        {"Orrin", 18, 27},
        {"Rex Volta", 18, 36},
        {"Dorian Feed", 18, 36},
        {"Cash Hoardwell", 18, 54},
        {"Marisol", 18, 8},
        {"Greta", 18, 8},
        {"Thessaly", 18, 8},
        {"Abby", 18, 20},
        {"Prudence", 18, 20},
        {"Fenwick", 18, 20},
        {"Ysolde", 18, 20},
        {"Jake", 18, 18},
        // Names match whole and with their case.
        {"bertram", 18, 18},
        {"Rex", 18, 18},
        {"Cash Hoardwell ", 18, 18},
        // Never below 0.
        {"Thessaly", 1, 0},
        {"Marisol", 1, 0},
        // 20 × 1.15 in single precision is just under 23.
        {"Abby", 20, 22},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(Player::NameModifier(c.name, c.weight), c.result)
            << '"' << c.name << "\" at " << c.weight;
    }
}

// ---------------------------------------------------------------- shares

// A market whose every company quotes 100 a share at a neutral condition with no noise,
// spends nothing out of profit and has every share in the pool.
class Shares : public testing::Test {
  protected:
    // The body runs after the members below are built, so it can adjust the finished market. With
    // the three spending percentages at 0 the whole profit is paid out, and at a price of 100 that
    // is 5 a share. GoogleTest builds a new fixture for each test, so changes to the market do not
    // carry over.
    Shares() {
        for (int i = 0; i < 25; ++i) {
            Business& b = market.BusinessAt(i);
            b.stockPrice = 100;
            b.marketingPercentage = 0;
            b.competitionPercentage = 0;
            b.productSalesPercentage = 0;
        }
    }
    double Pool(int index) const { return market.BusinessAt(index).availableStocks; }

    // Declared first so that it is in place before the market and the user are constructed and is
    // destroyed after them. Moving it below them would build both without the seam's settings.
    support::TestSeam seam;  // market condition 0.5
    engine::LogCapture quiet;
    Businesses market;
    Player user;
};

// At condition 0.5 a quote noise of 0.025 makes a share cost 101.67.
constexpr double kDearNoise = 0.025;

// A purchase asks for two quotes: the first sizes the order, the second sets the price paid. Here
// both are 100, so 100,000 in cash cuts 5,000 shares to 1,000, and a negative request becomes 0
// instead of turning into a sale.
TEST_F(Shares, PurchaseIsLoweredToWhatTheCashBuys) {
    struct Case {
        std::int64_t asked;
        std::int64_t bought;
        double cashLeft;
    } const cases[] = {
        {5'000, 1'000, 0}, {1'000, 1'000, 0}, {300, 300, 70'000},
        {0, 0, 100'000},   {-50, 0, 100'000},
    };
    for (const Case& c : cases) {
        Player p;
        // Each row trades on its own copy, because a purchase lowers the pool and the expected
        // pool is counted from the full share count.
        Businesses fresh = market;
        engine::ScriptedRandom script({0, 0});
        p.BuyStocks(c.asked, 3, fresh);
        EXPECT_EQ(p.stocks[3], c.bought) << "asked " << c.asked;
        EXPECT_DOUBLE_EQ(p.money, c.cashLeft) << "asked " << c.asked;
        EXPECT_DOUBLE_EQ(fresh.BusinessAt(3).availableStocks,
                         static_cast<double>(kAllShares - c.bought))
            << "asked " << c.asked;
    }
}

// The first quote of 100 allows 1,000 shares, so the order for 900 stands. It is then charged at
// 101.67 each, 91,503 in all, which the cash still covers and which leaves 8,497.
TEST_F(Shares, PurchaseMeetsTheSecondQuote) {
    engine::ScriptedRandom script({0, kDearNoise});
    user.BuyStocks(900, 3, market);
    EXPECT_EQ(user.stocks[3], 900);
    EXPECT_NEAR(user.money, 100'000 - 900 * 101.67, 1e-3);
}

TEST_F(Shares, RefusedPurchaseChangesNothing) {
    // Sized at 100 a share, then quoted at 101.67: 1,000 shares cost more than the cash.
    engine::ScriptedRandom script({0, kDearNoise});
    // The bill would be 101,670 against 100,000 in cash. The exception has to come before shares,
    // cash or pool are touched, because callers that catch it, as BuyMaxStocks must, rely on the
    // state being unchanged.
    EXPECT_THROW(user.BuyStocks(1'000, 3, market), ArithmeticError);
    EXPECT_EQ(user.stocks[3], 0);
    EXPECT_DOUBLE_EQ(user.money, 100'000);
    EXPECT_DOUBLE_EQ(Pool(3), static_cast<double>(kAllShares));
}

TEST_F(Shares, NoPurchaseInTheRed) {
    user.money = -5'000;
    user.stocks[3] = 7;
    // The pool is lowered by the seven shares already held, so that holding and pool still add up
    // to the full count.
    market.BusinessAt(3).availableStocks = static_cast<double>(kAllShares - 7);
    engine::ScriptedRandom script({0, 0});
    // The test accepts both a refusal and a silent purchase of nothing. What it insists on is the
    // state afterwards: holding, cash and pool as before.
    try {
        user.BuyStocks(100, 3, market);
    } catch (const ArithmeticError&) {
        // even no shares at all cost more than a negative cash
    }
    EXPECT_EQ(user.stocks[3], 7);
    EXPECT_DOUBLE_EQ(user.money, -5'000);
    EXPECT_DOUBLE_EQ(Pool(3), static_cast<double>(kAllShares - 7));
}

// BuyMaxStocks sizes once and then asks for one share fewer than the cash buys, and after a
// refusal for two fewer. At 100 a share, 100,000 sizes to 1,000, so 999 are tried first and leave
// 100. If that quote rises to 101.67 the bill of 101,567.33 is refused, and 998 at 100 leave 200.
// The second try reuses the first sizing, which is why the longest script has three draws.
TEST_F(Shares, OpponentBuysOneShareFewerThenTwoFewer) {
    struct Case {
        const char* what;
        double cash;
        std::vector<double> draws;  // the sizing quote, then each purchase's quote
        std::int64_t bought;
        double cashLeft;
    } const cases[] = {
        {"first try", 100'000, {0, 0}, 999, 100},
        {"second try", 100'000, {0, kDearNoise, 0}, 998, 200},
        {"both refused", 100'000, {0, kDearNoise, kDearNoise}, 0, 100'000},
        // When the cash buys one share or none, the count asked for is 0.
        {"cash for one share", 150, {0, 0}, 0, 150},
        {"cash for none", 50, {0, 0}, 0, 50},
        // In the red even no shares are refused, twice.
        {"in the red", -5'000, {0, 0, 0}, 0, -5'000},
    };
    for (const Case& c : cases) {
        Businesses fresh = market;
        Player p;
        p.money = c.cash;
        engine::ScriptedRandom script({});
        for (const double d : c.draws) {
            script.Add({d});
        }
        // Unlike BuyStocks, this method must not let a refusal escape, even when both tries fail.
        // Remaining then shows how many quotes were used, and so whether a second try was made.
        EXPECT_NO_THROW(p.BuyMaxStocks(3, fresh)) << c.what;
        EXPECT_EQ(script.Remaining(), 0u) << c.what;
        EXPECT_EQ(p.stocks[3], c.bought) << c.what;
        EXPECT_DOUBLE_EQ(p.money, c.cashLeft) << c.what;
        EXPECT_DOUBLE_EQ(fresh.BusinessAt(3).availableStocks,
                         static_cast<double>(kAllShares - c.bought))
            << c.what;
    }
}

// The amount sold is the request limited to the range from 0 to the holding. Asking for 800 of 500
// sells 500, while a negative request or a negative holding sells nothing and leaves the holding
// alone.
TEST_F(Shares, SaleIsCappedAtTheHoldingAndPaysTheBarePrice) {
    struct Case {
        std::int64_t held;
        std::int64_t asked;
        std::int64_t sold;
    } const cases[] = {
        {500, 200, 200}, {500, 500, 500}, {500, 800, 500}, {500, -20, 0}, {0, 10, 0}, {-5, 10, 0},
    };
    for (const Case& c : cases) {
        Businesses fresh = market;
        // A negative holding counts as none here; subtracting it would start the pool above the
        // full share count.
        const double poolBefore = static_cast<double>(kAllShares - (c.held > 0 ? c.held : 0));
        fresh.BusinessAt(4).availableStocks = poolBefore;
        Player p;
        p.stocks[4] = c.held;
        engine::ScriptedRandom noDraws({});  // no quote: the bare price
        p.SellStocks(c.asked, 4, fresh);
        const std::string what = std::to_string(c.asked) + " of " + std::to_string(c.held);
        EXPECT_EQ(p.stocks[4], c.held - c.sold) << what;
        EXPECT_DOUBLE_EQ(p.money, 100'000 + 100.0 * static_cast<double>(c.sold)) << what;
        EXPECT_DOUBLE_EQ(fresh.BusinessAt(4).availableStocks,
                         poolBefore + static_cast<double>(c.sold))
            << what;
    }
}

// Companies 0 and 24 are the two ends of the list, so a loop that stops early or starts late would
// be noticed. The proceeds are 103 × 100 = 10,300, and the holding of -7 costs nothing and stays.
TEST_F(Shares, SellingEverythingSkipsEmptyAndNegativeHoldings) {
    user.stocks[0] = 100;
    user.stocks[2] = -7;
    user.stocks[24] = 3;
    engine::ScriptedRandom noDraws({});
    user.SellAllStocks(market);
    EXPECT_EQ(user.stocks[0], 0);
    EXPECT_EQ(user.stocks[1], 0);
    EXPECT_EQ(user.stocks[2], -7);
    EXPECT_EQ(user.stocks[24], 0);
    EXPECT_DOUBLE_EQ(user.money, 110'300);
    // The test handed out the shares without taking them from the pool, so their return lifts it
    // above the full count. A sale adds what was sold and does not cap the pool.
    EXPECT_DOUBLE_EQ(Pool(0), static_cast<double>(kAllShares + 100));
    EXPECT_DOUBLE_EQ(Pool(2), static_cast<double>(kAllShares));
}

// Only the excess is paid back: 10,000,000,005 shares are five too many, worth 500 at a quote of
// 100 or 508.35 at 101.67. A holding at or below the full count must not ask for a quote, which
// the rows with no draws check.
TEST_F(Shares, SharesBeyondTheCompanysCountAreRefundedAtAFreshQuote) {
    struct Case {
        std::int64_t held;
        std::vector<double> draws;
        double refund;
    } const cases[] = {
        {10'000'000'005, {0}, 500},
        {10'000'000'005, {kDearNoise}, 508.35},
        {12'000'000'000, {0}, 200'000'000'000},
        {10'000'000'000, {}, 0},
        {4'000, {}, 0},
    };
    for (const Case& c : cases) {
        Player p;
        p.stocks[9] = c.held;
        engine::ScriptedRandom script({});
        for (const double d : c.draws) {
            script.Add({d});
        }
        p.ReimberseStocks(9, market);
        EXPECT_EQ(script.Remaining(), 0u) << c.held;
        EXPECT_EQ(p.stocks[9], std::min(c.held, kAllShares)) << c.held;
        EXPECT_NEAR(p.money, 100'000 + c.refund, 1e-3) << c.held;
    }
}

// Exactly half, 5,000,000,000 shares, is not control; one more is. Marking must also clear old
// flags, so company 3, set as owned beforehand with no shares held, has to end up unowned.
TEST_F(Shares, ControlTakesMoreThanHalfTheShares) {
    user.stocks[7] = 5'000'000'000;
    user.stocks[8] = 5'000'000'001;
    market.BusinessAt(3).SetOwned(true);  // control of a company whose shares were sold
    user.MarkOwnedBusinesses(market);
    for (int i = 0; i < 25; ++i) {
        EXPECT_EQ(market.BusinessAt(i).GetOwned(), i == 8) << "company " << i;
    }
}

TEST_F(Shares, HoldingAndItsExpectedDividend) {
    user.stocks[13] = 77;
    market.BusinessAt(13).marketingPercentage = 0.2;  // 80 % of 5 a share is paid out
    engine::ScriptedRandom noDraws({});
    // Row 2 and column 3 address company 2 × 5 + 3 = 13, the one set up above. The estimate is 77
    // × 5 × 0.8 = 308 and draws no noise, unlike the real monthly dividend.
    EXPECT_EQ(user.StocksAt(2, 3), 77);
    EXPECT_DOUBLE_EQ(user.EstimatedRevenueAt(2, 3, market), 308);
}

// ---------------------------------------------------------------- dividends

TEST_F(Shares, DividendsWithPrestigeAndTheUsersRevenueFactor) {
    struct Case {
        const char* what;
        bool user;
        double dividendLevel;
        int bonusMonths;
        double revenueModifier;
        double income;
    } const cases[] = {
        {"user", true, 0, 0, 1.0, 5'000},
        {"user, dividend level 5", true, 5, 0, 1.0, 6'000},
        {"user, bonus months", true, 0, 1, 1.0, 6'250},
        {"user, everything", true, 5, 3, 1.2, 9'000},
        {"user, low revenue modifier", true, 0, 0, 0.5, 2'500},
        {"opponent, dividend level 5", false, 5, 3, 1.2, 6'000},
        {"opponent", false, 0, 1, 0.5, 5'000},
    };
    // Company 0 pays 5 a share on 1,000 shares; company 1, priced 0, pays nothing but
    // is controlled.
    market.BusinessAt(1).stockPrice = 0;
    for (const Case& c : cases) {
        seam.bonusRevenueMonthsRemaining = c.bonusMonths;
        seam.revenuePecentageModifier = c.revenueModifier;
        Businesses fresh = market;
        // Marisol at difficulty 0 has all levels at 0 and so opens with the same 100,000 as the
        // user, which lets one expected sum serve both. The player is built before the script
        // below, so the constructor's own draws do not use up the dividend draws.
        Player p = c.user ? Player() : Player("Marisol", 0);
        p.HigherDividendPrestige = c.dividendLevel;
        p.stocks[0] = 1'000;
        p.stocks[1] = 6'000'000'000;
        // Each held company draws its dividend noise, then every company its month noise.
        engine::ScriptedRandom script({0, 1, 0, 1});
        for (int i = 2; i < 25; ++i) {
            script.Add({1});
        }
        if (c.user) {
            p.BusinessIncome(fresh);
        } else {
            p.AIBusinessIncome(fresh);
        }
        EXPECT_EQ(script.Remaining(), 0u) << c.what;
        EXPECT_NEAR(p.money, 100'000 + c.income, 1e-6) << c.what;
        // Company 1 is held with 6,000,000,000 shares, more than half, yet only the user's income
        // run marks it as owned. An opponent's majority must leave the flag alone, since it stands
        // for the user's control.
        EXPECT_EQ(fresh.BusinessAt(1).GetOwned(), c.user) << c.what;
        EXPECT_FALSE(fresh.BusinessAt(0).GetOwned()) << c.what;
    }
}

// ---------------------------------------------------------------- debt and net worth

TEST(Debt, EachOpenPrincipalCountsInWholeDollars) {
    struct Rec {
        double principal;
        bool settled = false;
    };
    struct Case {
        const char* what;
        std::vector<std::optional<Rec>> mortgages;  // nullopt: an empty entry
        std::optional<Rec> loan;
        std::int64_t debt;
    } const cases[] = {
        {"two of 100.9", {Rec{100.9}, Rec{100.9}}, std::nullopt, 200},
        {"a tenth of a dollar is nothing", {Rec{0.1}, Rec{50}}, std::nullopt, 50},
        {"settled", {Rec{5'000, true}}, std::nullopt, 0},
        {"empty entry", {std::nullopt, Rec{300}}, std::nullopt, 300},
        {"loan", {}, Rec{1'234.99}, 1'234},
        {"loan of a tenth", {}, Rec{0.05}, 0},
        {"settled loan", {}, Rec{900, true}, 0},
        {"all", {Rec{100.9}, Rec{100.9}, Rec{0.1}, std::nullopt}, Rec{1'234.99}, 1'434},
    };
    support::TestSeam seam;
    for (const Case& c : cases) {
        Player p;
        auto make = [](const Rec& r) {
            auto m = std::make_shared<Mortgage>(r.principal, 0.05);
            m->paid = r.settled;
            return m;
        };
        for (const auto& r : c.mortgages) {
            p.mortgages.push_back(r ? make(*r) : nullptr);
        }
        // A row without a loan replaces the constructor's loan object with null, so CalcDebt has
        // to cope with a missing loan as well as with empty mortgage entries.
        p.loan = c.loan ? make(*c.loan) : nullptr;
        EXPECT_EQ(p.GetDebt(), 0) << c.what << ": only CalcDebt sets it";
        p.CalcDebt();
        EXPECT_EQ(p.GetDebt(), c.debt) << c.what;
        for (const auto& m : p.mortgages) {
            // CalcDebt changes what it counts: a mortgage down to a tenth of a dollar or less is
            // marked paid along the way. Callers should not take it for a plain read.
            if (m && m->GetPrincipal() <= 0.1) {
                EXPECT_TRUE(m->paid) << c.what << ": the check settles it";
            }
        }
    }
}

// The shares are valued at a noisy quote, 100 × 101.67 = 10,167. With 50,000 in cash and 20,000 of
// debt, the half dollar dropped, that gives 40,167. The single scripted draw is for company 0, and
// the result is both returned and stored for GetWorth.
TEST_F(Shares, NetWorthIsSharesAtAQuotePlusCashLessDebt) {
    user.money = 50'000;
    user.stocks[0] = 100;
    user.stocks[5] = -3;  // neither worth nor a quote
    user.loan = std::make_shared<Mortgage>(20'000.5, 0.05);
    engine::ScriptedRandom script({kDearNoise});
    EXPECT_NEAR(user.NetWorth(market), 40'167, 1e-3);
    EXPECT_NEAR(user.GetWorth(), 40'167, 1e-3);
    EXPECT_EQ(user.GetDebt(), 20'000);
    EXPECT_FALSE(quiet.Contains("wtff"));
}

// The log line appears strictly below -500,000, so the limit itself stays quiet and one cent
// further does not. The player holds no shares, so worth equals cash and no quote is needed.
TEST(NetWorth, DeepInTheRedIsLogged) {
    struct Case {
        double cash;
        bool logged;
    } const cases[] = {{-500'000, false}, {-500'000.01, true}, {-2'000'000, true}};
    support::TestSeam seam;
    Businesses market;
    for (const Case& c : cases) {
        // A new capture for each row keeps a line logged by one case from counting for the next.
        engine::LogCapture log;
        Player p;
        p.money = c.cash;
        EXPECT_DOUBLE_EQ(p.NetWorth(market), c.cash);
        EXPECT_DOUBLE_EQ(p.GetWorth(), c.cash);
        EXPECT_EQ(log.Contains("wtff"), c.logged) << c.cash;
    }
}

// ---------------------------------------------------------------- the bank's limits

TEST(LoanLimits, ALoanNeedsDebtOfAtMost67PercentOfWorth) {
    struct Case {
        double owed;
        bool allowed;
    } const cases[] = {{670'000, true}, {670'000.9, true}, {670'001, false}};
    support::TestSeam seam;
    for (const Case& c : cases) {
        Player p;
        p.worth = 1'000'000;
        p.loan = std::make_shared<Mortgage>(c.owed, 0.05);
        EXPECT_EQ(p.CanGetLoan(), c.allowed) << c.owed;
        EXPECT_EQ(p.GetDebt(), static_cast<std::int64_t>(c.owed)) << "debt is recomputed";
        EXPECT_DOUBLE_EQ(p.GetWorth(), 1'000'000) << "worth is not";
    }
}

// Half of 1,000,000 less a debt of 300,000 leaves 200,000, and a negative result becomes 0. For
// huge fortunes a second limit applies, the room left in a 64-bit debt: with 2^62 owed that is
// 2^62 - 1, which as a double rounds to the 2^62 expected in the last row.
TEST(LoanLimits, TheAmountIsHalfTheStoredWorthLessTheStoredDebt) {
    struct Case {
        double worth;
        std::int64_t debt;
        double amount;
    } const cases[] = {
        {1'000'000, 0, 500'000},
        {1'000'000, 300'000, 200'000},
        {1'000'000, 500'000, 0},
        {1'000'000, 600'000, 0},
        {-200'000, 0, 0},
        // No more than the debt can still count in whole dollars.
        {1e30, std::numeric_limits<std::int64_t>::max(), 0},
        {1e30, std::int64_t{1} << 62, 4'611'686'018'427'387'904.0},
    };
    support::TestSeam seam;
    for (const Case& c : cases) {
        Player p;
        p.worth = c.worth;
        p.debt = c.debt;
        // This loan would change the result if the debt were recounted. The method must use the
        // stored figure, so a caller needs a current CalcDebt first.
        p.loan = std::make_shared<Mortgage>(900'000, 0.05);  // not counted again
        EXPECT_DOUBLE_EQ(p.CanGetLoanAmount(), c.amount) << c.worth << " / " << c.debt;
        EXPECT_EQ(p.GetDebt(), c.debt);
    }
}

TEST(LoanLimits, TakingTheLimitEveryMonthKeepsTheCashAndTheDebtCountable) {
    // A fortune that borrows all it may every month, its worth the cash less the debt: once
    // the debt could no longer count a loan, the limit would grow with each one.
    support::TestSeam seam;
    Player p;
    p.money = 1e20;
    for (int month = 0; month < 400; ++month) {
        // The order within the month matters: the limit reads stored worth and debt, so CalcDebt
        // has to record the new loan before the worth is set for the next round. In the first
        // month the stored worth is still 0 and nothing can be borrowed.
        p.GetLoan(p.CanGetLoanAmount(), 0.05);
        p.CalcDebt();
        p.worth = p.money - static_cast<double>(p.GetDebt());
    }
    EXPECT_TRUE(std::isfinite(p.money));
    // Total borrowing may not exceed what a 64-bit debt can count, about 9.22e18, so the cash can
    // rise by no more than that over all 400 months.
    EXPECT_LE(p.money, 1e20 + 9.3e18);
    EXPECT_DOUBLE_EQ(p.CanGetLoanAmount(), 0);
}

// ---------------------------------------------------------------- net-worth history

TEST(NetWorthHistory, KeepsTheLatest41Samples) {
    support::TestSeam seam;
    Player p;
    for (int i = 0; i < 41; ++i) {
        p.worth = i;
        p.UpdateNetWorthHistorical();
    }
    ASSERT_EQ(p.GetNetWorthHistorical().size(), 41u);
    EXPECT_EQ(p.GetNetWorthHistorical().front(), 0);
    EXPECT_EQ(p.GetNetWorthHistorical().back(), 40);
    for (int i = 41; i < 45; ++i) {
        p.worth = i;
        p.UpdateNetWorthHistorical();
        ASSERT_EQ(p.GetNetWorthHistorical().size(), 41u) << "after sample " << i;
    }
    EXPECT_EQ(p.GetNetWorthHistorical().front(), 4);
    EXPECT_EQ(p.GetNetWorthHistorical().back(), 44);
}

}  // namespace
}  // namespace velmor

// The whole stock exchange: a fresh market, its first day, its shares day after day,
// month start across the five industries, trading, dividends and the worth of a holding.
#include "model/Businesses.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/Random.h"
#include "model/ArithmeticError.h"
#include "support/TestSeam.h"

namespace velmor {
namespace {

using engine::ScriptedRandom;

constexpr double kAllShares = 10'000'000'000.0;

const char* const kNames[25] = {
    "OreeShoob Automobiles",
    "GrandMaster Automotives",
    "Pluto Cars",
    "Slug Mobiles",
    "Lesta",
    "X on Energy",
    "Archaeology Fuels",
    "Shill",
    "Red Energy Soulutions",
    "Synergy",
    "Scarlet Seal Pharmaceuticals",
    "Illi Pharmaceuticals",
    "Abby Vee",
    "The Gilead",
    "Roach",
    "Azamon Industries",
    "MartWall Retail",
    "Bullseye",
    "Best Sale",
    "Garage Depot",
    "SandStorm-PassiveVision",
    "Elf-A-Bet",
    "Banana",
    "FaceJournal",
    "MacroSoft",
};

const double kBaseValues[5] = {1'200'000'000'000.0, 9'600'000'000'000.0, 5'000'000'000'000.0,
                               7'000'000'000'000.0, 24'000'000'000'000.0};

// One daily step of a market nobody owns any of: each industry's swing, then every
// company's swing and marketing drift, here all 0.
void ScriptDay(ScriptedRandom& script, const std::array<double, 5>& industrySwings) {
    for (double swing : industrySwings) {
        script.Add({swing});
        for (int i = 0; i < 5; ++i) {
            script.Add({0.0, 0.0});
        }
    }
}

// One month start of the whole market: r and the product-sales draw of every company.
void ScriptMonth(ScriptedRandom& script) {
    for (int i = 0; i < 25; ++i) {
        script.Add({0.01, 0.05});
    }
}

// A market after a first day without any swing: every industry at its base value, every
// share a fifth, so the bare prices are 24 (Automotive), 192 (Energy), 100
// (Pharmaceutical), 140 (Retail) and 480 (Technology).
Businesses QuietMarket() {
    Businesses market;
    ScriptedRandom script({});
    ScriptDay(script, {0, 0, 0, 0, 0});
    market.NewDay(0.5);
    return market;
}

TEST(FreshMarket, HoldsTheFiveIndustriesAndTheirCompaniesAtTheirStartValues) {
    support::TestSeam seam;
    seam.marketCondition = 0.9;
    engine::Random::Seed(7);
    const Businesses market;
    for (int k = 0; k < 5; ++k) {
        const Industry* industry = market.GetIndustry(k);
        ASSERT_NE(industry, nullptr) << "industry " << k;
        EXPECT_EQ(industry->indexPosition, 5 * k) << "industry " << k;
        EXPECT_EQ(industry->baseValue, kBaseValues[k]) << "industry " << k;
        EXPECT_EQ(industry->GetTotalValue(), 0.0) << "industry " << k;
        EXPECT_EQ(industry->fluctuation, 0.0) << "industry " << k;
        ASSERT_EQ(industry->businesses.size(), 5u) << "industry " << k;
    }
    for (int i = 0; i < 25; ++i) {
        const Business& b = market.BusinessAt(i);
        // The global index reaches the company in its industry's list, not a copy.
        EXPECT_EQ(&b, &market.GetIndustry(i / 5)->businesses[i % 5]) << "index " << i;
        EXPECT_EQ(b.GetName(), kNames[i]) << "index " << i;
        EXPECT_EQ(b.indexPosition, i) << b.GetName();
        EXPECT_FALSE(b.GetOwned()) << b.GetName();
        EXPECT_EQ(b.GetMarketShare(), 0.2) << b.GetName();
        EXPECT_EQ(b.GetBrandValue(), 10.0) << b.GetName();
        EXPECT_EQ(b.GetMarketingPercentage(), 0.33) << b.GetName();
        EXPECT_EQ(b.GetCompetitionPercentage(), 0.0) << b.GetName();
        EXPECT_EQ(b.GetProductSalesPercentage(), 0.0) << b.GetName();
        EXPECT_EQ(b.GetAvailableStocks(), 10'000'000'000) << b.GetName();
        EXPECT_EQ(b.stockPrice, 0.0) << b.GetName();
        EXPECT_EQ(market.GetStockPrice(i), 0.0) << b.GetName();
    }
    EXPECT_EQ(market.BusinessAt(17).GetName(), "Bullseye");
    for (int outside : {-1, 5, 25}) {
        EXPECT_EQ(market.GetIndustry(outside), nullptr) << "industry " << outside;
    }
}

TEST(FreshMarket, AMonthBeforeTheFirstDayOnlyTakesItsDraws) {
    // The game runs a month start as it is created, while every industry's value is 0.
    Businesses market;
    for (int i = 0; i < 25; ++i) {
        market.BusinessAt(i).SetProductSalesPercentage(0.5);
        market.BusinessAt(i).SetCompetitionPercentage(0.5);
    }
    ScriptedRandom script({});
    ScriptMonth(script);
    market.NewMonth(0.5);
    EXPECT_EQ(script.Taken(), 50u);
    EXPECT_EQ(script.Remaining(), 0u);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(market.GetIndustry(k)->baseValue, kBaseValues[k]) << "industry " << k;
    }
    for (int i = 0; i < 25; ++i) {
        EXPECT_EQ(market.BusinessAt(i).GetBrandValue(), 10.0) << kNames[i];
    }
}

TEST(FirstDay, BarePricesLieInEachIndustrysBand) {
    // The industries step in order; each takes its own swing from -0.01 to 0.015.
    struct Band {
        double lowest, highest;
    };
    const Band bands[5] = {
        {23.76, 24.36}, {190.08, 194.88}, {99.00, 101.50}, {138.60, 142.10}, {475.20, 487.20}};
    const std::array<double, 5> patterns[] = {{-0.01, 0.015, -0.01, 0.015, -0.01},
                                              {0.015, -0.01, 0.015, -0.01, 0.015}};
    for (const auto& swings : patterns) {
        Businesses market;
        ScriptedRandom script({});
        ScriptDay(script, swings);
        market.NewDay(0.5);
        EXPECT_EQ(script.Remaining(), 0u);
        for (int i = 0; i < 25; ++i) {
            const int k = i / 5;
            const double expected = swings[k] < 0 ? bands[k].lowest : bands[k].highest;
            EXPECT_NEAR(market.BusinessAt(i).stockPrice, expected, 1e-6)
                << kNames[i] << " with the industry swing " << swings[k];
            EXPECT_EQ(market.BusinessAt(i).GetMarketShare(), 0.2) << kNames[i];
        }
    }
}

TEST(MarketDays, SharesAddUpToOneAfterEveryDay) {
    // Years of seeded days and months, with owners who push their spending hard so that
    // brands drift far apart and some are wiped out.
    support::TestSeam seam;
    seam.userEffectiveMarketingPrestige = 30;
    for (std::uint32_t seed : {1u, 99u, 4242u}) {
        engine::Random::Seed(seed);
        Businesses market;
        Business& racer = market.BusinessAt(0);
        racer.SetOwned(true);
        racer.SetMarketingPercentage(0.9);
        Business& raider = market.BusinessAt(6);
        raider.SetOwned(true);
        raider.SetCompetitionPercentage(3.0);
        Business& seller = market.BusinessAt(21);
        seller.SetOwned(true);
        seller.SetMarketingPercentage(0.1);
        seller.SetProductSalesPercentage(0.6);
        for (int day = 0; day < 1200; ++day) {
            if (day % 30 == 1) {
                market.NewMonth(0.5);
            }
            market.NewDay(0.5);
            for (int k = 0; k < 5; ++k) {
                double total = 0;
                for (const Business& b : market.GetIndustry(k)->businesses) {
                    ASSERT_GE(b.GetBrandValue(), 0.0)
                        << b.GetName() << ", seed " << seed << ", day " << day;
                    ASSERT_GT(b.GetMarketShare(), 0.0)
                        << b.GetName() << ", seed " << seed << ", day " << day;
                    total += b.GetMarketShare();
                }
                ASSERT_NEAR(total, 1.0, 1e-12)
                    << "industry " << k << ", seed " << seed << ", day " << day;
            }
        }
        // The owners' spending did move the brands apart.
        EXPECT_GT(racer.GetBrandValue(), 100.0) << "seed " << seed;
        EXPECT_EQ(market.BusinessAt(5).GetBrandValue(), 0.0) << "seed " << seed;
    }
}

TEST(MarketMonth, CompetitionLowersOnlyTheRivalsInEveryIndustry) {
    // In industry k the company k spends half its profit against the other four; every
    // company's marketing is exactly a fifth, so nothing else moves a brand. The rivals
    // lose more the more the industry is worth, down to 0 in Technology.
    const double rivalBrand[5] = {9.2, 3.6, 6.666666667, 5.333333333, 0.0};
    Businesses market = QuietMarket();
    for (int k = 0; k < 5; ++k) {
        Industry& industry = *market.GetIndustry(k);
        industry.totalValue = kBaseValues[k];
        for (Business& b : industry.businesses) {
            b.SetMarketingPercentage(0.2);
        }
        industry.businesses[k].SetCompetitionPercentage(0.5);
    }
    ScriptedRandom script({});
    ScriptMonth(script);
    market.NewMonth(0.5);
    EXPECT_EQ(script.Remaining(), 0u);
    for (int i = 0; i < 25; ++i) {
        const int k = i / 5;
        const double expected = i % 5 == k ? 10.0 : rivalBrand[k];
        EXPECT_NEAR(market.BusinessAt(i).GetBrandValue(), expected, 1e-8) << kNames[i];
    }
}

TEST(MarketMonth, HeavyCompetitionStopsEveryBrandAtZero) {
    Businesses market = QuietMarket();
    Industry& industry = market.Automotive;
    for (Business& b : industry.businesses) {
        b.SetMarketingPercentage(0.2);
        b.SetCompetitionPercentage(10.0);
    }
    ScriptedRandom script({0.01, 0.05, 0.01, 0.05, 0.01, 0.05, 0.01, 0.05, 0.01, 0.05});
    industry.NewMonth(0.5);
    for (const Business& b : industry.businesses) {
        EXPECT_EQ(b.GetBrandValue(), 0.0) << b.GetName();
    }
    // With every brand at 0 the next day shares the industry evenly again.
    script.Add({0.0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    industry.NewDay();
    for (const Business& b : industry.businesses) {
        EXPECT_NEAR(b.GetMarketShare(), 0.2, 1e-15) << b.GetName();
    }
}

class MarketTrading : public ::testing::Test {
  protected:
    support::TestSeam seam;
    Businesses market = QuietMarket();
};

struct QuantityCase {
    int index;
    double money;
    double available;
    double noise;
    std::int64_t quantity;
};

TEST_F(MarketTrading, CanBuyQuantityIsWhatTheMoneyBuysAtOneQuoteUpToThePool) {
    const QuantityCase cases[] = {
        {0, 100, kAllShares, 0.0, 4},
        {0, 1'000, kAllShares, 0.0, 41},
        // A dearer quote (the noise at its top) buys fewer.
        {0, 1'000, kAllShares, 0.025, 40},
        {17, 1'000'000, kAllShares, 0.0, 7'142},
        {24, 1'441, kAllShares, 0.0, 3},
        {24, 479.9, kAllShares, 0.0, 0},
        // Never more than the shares nobody holds.
        {17, 1'000'000, 1'000, 0.0, 1'000},
        {17, 1'000'000, 7'142, 0.0, 7'142},
        {9, 1e15, kAllShares, 0.0, 10'000'000'000},
        {0, 1'000'000, 0, 0.0, 0},
        {0, 1'000'000, 0.5, 0.0, 0},
        // No cash, or less than none, buys nothing.
        {0, 0, kAllShares, 0.0, 0},
        {0, -100, kAllShares, 0.0, 0},
        {24, -1e12, kAllShares, 0.0, 0},
    };
    for (const auto& c : cases) {
        market.BusinessAt(c.index).availableStocks = c.available;
        ScriptedRandom script({c.noise});
        EXPECT_EQ(market.CanBuyQuantity(c.index, c.money), c.quantity)
            << kNames[c.index] << ", money " << c.money << ", pool " << c.available << ", noise "
            << c.noise;
        EXPECT_EQ(script.Taken(), 1u) << kNames[c.index] << ", money " << c.money;
    }
}

TEST(MarketBeforeTheFirstDay, CanBuyQuantityIsZeroAndStillTakesItsQuote) {
    support::TestSeam seam;
    const Businesses market;
    for (double money : {1'000'000.0, 0.0, -50.0}) {
        for (int index : {0, 12, 24}) {
            ScriptedRandom script({0.01});
            EXPECT_EQ(market.CanBuyQuantity(index, money), 0)
                << kNames[index] << ", money " << money;
            EXPECT_EQ(script.Taken(), 1u) << kNames[index] << ", money " << money;
        }
    }
}

TEST_F(MarketTrading, CanBuyNeedsTheSharesAndTheMoney) {
    struct Case {
        int index;
        int quantity;
        double money;
        double available;
        bool can;
    };
    const Case cases[] = {
        {0, 10, 241, kAllShares, true}, {0, 10, 239, kAllShares, false},
        {0, 10, 1e9, 10, true},         {0, 10, 1e9, 9, false},
        {24, 1, 481, kAllShares, true}, {24, 1, 479, kAllShares, false},
    };
    for (const auto& c : cases) {
        market.BusinessAt(c.index).availableStocks = c.available;
        ScriptedRandom script({0.0});
        EXPECT_EQ(market.CanBuy(c.index, c.quantity, c.money), c.can)
            << kNames[c.index] << ", " << c.quantity << " for " << c.money << ", pool "
            << c.available;
    }
}

TEST_F(MarketTrading, PurchaseCostingExactlyTheMoneySucceeds) {
    Business& company = market.BusinessAt(3);
    // At the neutral point without noise the quote is the bare price: the buyer is left
    // with nothing.
    const double money = company.stockPrice * 250;
    ScriptedRandom script({0.0});
    EXPECT_EQ(market.BuyStocks(250, 3, money), money);
    EXPECT_EQ(script.Taken(), 1u);
    EXPECT_EQ(company.GetAvailableStocks(), 9'999'999'750);
}

TEST_F(MarketTrading, PurchaseCostingMoreThanTheMoneyIsRefusedAndChangesNothing) {
    struct Case {
        double condition;
        double noise;
        bool shortByTheLeast;
    };
    const Case cases[] = {
        // The least bit of money short at the bare price.
        {0.5, 0.0, true},
        // The bare price in hand, but a buoyant market quotes above it.
        {0.9, -0.025, false},
        {0.5, 0.001, false},
    };
    for (const auto& c : cases) {
        Business& company = market.BusinessAt(22);
        const double bare = company.stockPrice * 1'000;
        const double money = c.shortByTheLeast ? std::nextafter(bare, 0.0) : bare;
        seam.marketCondition = c.condition;
        ScriptedRandom script({c.noise});
        EXPECT_THROW(market.BuyStocks(1'000, 22, money), ArithmeticError)
            << "condition " << c.condition << ", noise " << c.noise;
        EXPECT_EQ(script.Taken(), 1u);
        // An opponent's purchase is refused the same way, without an exception.
        script.Add({c.noise});
        EXPECT_EQ(market.BuyStocksIfAffordable(1'000, 22, money), std::nullopt);
        EXPECT_EQ(script.Taken(), 2u);
        EXPECT_EQ(company.GetAvailableStocks(), 10'000'000'000) << "condition " << c.condition;
    }
}

TEST_F(MarketTrading, OverfullPoolFallsBackToAllSharesBeforeAPurchase) {
    Business& company = market.BusinessAt(11);
    // More sold back than ever bought.
    market.SellStocks(500, 11);
    EXPECT_EQ(company.GetAvailableStocks(), 10'000'000'500);
    ScriptedRandom script({0.0, 0.0});
    market.BuyStocks(100, 11, 1e9);
    EXPECT_EQ(company.GetAvailableStocks(), 9'999'999'900);
    // A pool below all shares is left as it is.
    market.SellStocks(40, 11);
    market.BuyStocks(100, 11, 1e9);
    EXPECT_EQ(company.GetAvailableStocks(), 9'999'999'840);
}

TEST_F(MarketTrading, SellingPaysTheBarePriceWithoutADraw) {
    struct Case {
        int index;
        double condition;
        std::int64_t quantity;
        double proceeds;
    };
    const Case cases[] = {
        {0, 0.9, 10, 240.0},
        {8, 0.1, 3, 576.0},
        {14, 0.5, 1'000, 100'000.0},
        {24, 1.0, 2, 960.0},
    };
    for (const auto& c : cases) {
        seam.marketCondition = c.condition;
        ScriptedRandom script({});
        EXPECT_NEAR(market.SellStocks(c.quantity, c.index), c.proceeds, 1e-6)
            << kNames[c.index] << " at condition " << c.condition;
        EXPECT_EQ(script.Taken(), 0u) << kNames[c.index];
    }
}

TEST_F(MarketTrading, BuyingAndSellingAtOnceLosesInABuoyantMarketAndGainsInAWeakOne) {
    struct Case {
        double condition;
        bool gains;
    };
    const Case cases[] = {{0.0, true},   {0.3, true},  {0.47, true},
                          {0.53, false}, {0.7, false}, {1.0, false}};
    engine::Random::Seed(11);
    for (const auto& c : cases) {
        seam.marketCondition = c.condition;
        for (int index : {0, 7, 13, 19, 23}) {
            for (int round = 0; round < 20; ++round) {
                const double cost = market.BuyStocks(1'000, index, 1e12);
                const double proceeds = market.SellStocks(1'000, index);
                if (c.gains) {
                    ASSERT_GT(proceeds, cost) << kNames[index] << " at " << c.condition;
                } else {
                    ASSERT_LT(proceeds, cost) << kNames[index] << " at " << c.condition;
                }
            }
            EXPECT_EQ(market.BusinessAt(index).GetAvailableStocks(), 10'000'000'000);
        }
    }
}

TEST_F(MarketTrading, IncomeDrawsTheMonthsNoiseForEveryEntryAndTheDividendForHeldOnes) {
    StockHoldings holdings{};
    holdings[0] = 100;  // Automotive at 24
    holdings[2] = -5;   // less than one share: nothing, and no dividend draw
    holdings[24] = 10;  // Technology at 480
    // Per entry: the company's dividend noise if held, then the month's noise. The
    // dividend noise lies outside the month's range, so a draw out of turn would not fit.
    ScriptedRandom script({0.01, 1.02});
    for (int i = 1; i < 24; ++i) {
        script.Add({0.98});
    }
    script.Add({-0.01, 1.0});
    // 67 % of profit paid out: 100 x 24 x 6 % x 0.67 x 1.02 and 10 x 480 x 4 % x 0.67.
    EXPECT_NEAR(market.CalculateIncome(holdings), 227.0496, 1e-4);
    EXPECT_EQ(script.Taken(), 27u);
    EXPECT_EQ(script.Remaining(), 0u);
}

TEST_F(MarketTrading, IncomeOfNoHoldingIsZeroButTakesAllTwentyFiveDraws) {
    StockHoldings holdings{};
    holdings[5] = -1'000;
    ScriptedRandom script({});
    for (int i = 0; i < 25; ++i) {
        script.Add({1.02});
    }
    EXPECT_EQ(market.CalculateIncome(holdings), 0.0);
    EXPECT_EQ(script.Remaining(), 0u);
}

TEST_F(MarketTrading, NetWorthQuotesEachHeldEntryOnce) {
    StockHoldings holdings{};
    holdings[0] = 100;  // Automotive at 24
    holdings[7] = 3;    // Energy at 192
    holdings[13] = 0;
    holdings[20] = 1;  // Technology at 480
    holdings[24] = -2;
    // Quotes at the neutral point: no noise (2,400), the noise at its top (576 x 1.0167)
    // and at its bottom (480 x 0.9875).
    ScriptedRandom script({0.0, 0.025, -0.025});
    EXPECT_NEAR(market.CalculateNetWorth(holdings), 3'459.6192, 1e-4);
    EXPECT_EQ(script.Taken(), 3u);
    EXPECT_EQ(script.Remaining(), 0u);
}

// A saved market can lack a company (an industry of four). Holdings of the companies it
// has are valued and paid as in a whole market, from the same draws; a holding of the one
// it lacks is refused, as the lookup of that company refuses it.
TEST_F(MarketTrading, AMarketLackingACompanyRefusesOnlyAHoldingOfIt) {
    Businesses lacking = market;
    lacking.Technology.businesses.pop_back();
    StockHoldings holdings{};
    holdings[0] = 100;
    holdings[13] = 7;
    holdings[23] = 2;
    const auto drawn = [&holdings](const Businesses& m, auto figure) {
        engine::Random::Seed(11);
        const double value = figure(m, holdings);
        return std::pair{value, engine::Random::GetState()};
    };
    const auto income = [](const Businesses& m, const StockHoldings& h) {
        return m.CalculateIncome(h);
    };
    const auto worth = [](const Businesses& m, const StockHoldings& h) {
        return m.CalculateNetWorth(h);
    };
    EXPECT_EQ(drawn(lacking, income), drawn(market, income));
    EXPECT_EQ(drawn(lacking, worth), drawn(market, worth));
    holdings[24] = 1;
    EXPECT_THROW(lacking.CalculateIncome(holdings), std::out_of_range);
    EXPECT_THROW(lacking.CalculateNetWorth(holdings), std::out_of_range);
}

}  // namespace
}  // namespace velmor

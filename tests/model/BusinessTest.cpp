// One listed company on its own: its quote, its dividends and the marketing effect on
// its brand. The company's fields are public, so each case sets the price or spending it
// needs and scripts the one draw the operation takes.
#include "model/Business.h"

#include <gtest/gtest.h>

#include "engine/Random.h"
#include "support/TestSeam.h"

namespace velmor {
namespace {

using engine::ScriptedRandom;

struct QuoteCase {
    double condition;
    double noise;
    double factor;
};

TEST(BusinessQuote, FactorFollowsTheMarketConditionAndItsNoise) {
    // The quote is the bare price times a factor: 0.7375 at a dead market with the
    // lowest noise, 1 at the neutral point, about 1.35 at a booming one.
    const QuoteCase cases[] = {
        {0.0, -0.025, 0.7375},    {0.0, 0.025, 0.7625},
        {0.5, -0.025, 0.9875},    {0.5, 0.025, 1.0167},
        {1.0, -0.025, 1.3167},    {1.0, 0.025, 1.3500333},
        {0.25, 0.0, 0.875},       {0.75, 0.0, 1.16670},
        {0.4999999999, 0.0, 1.0}, {0.5000000001, 0.0, 1.0000333},
    };
    support::TestSeam seam;
    Business company("Pluto Cars", 1'200'000'000'000.0, 2);
    company.stockPrice = 200;
    for (const auto& c : cases) {
        seam.marketCondition = c.condition;
        ScriptedRandom script({c.noise});
        EXPECT_NEAR(company.GetStockCost() / 200, c.factor, 1e-6)
            << "condition " << c.condition << ", noise " << c.noise;
        EXPECT_EQ(script.Remaining(), 0u) << "condition " << c.condition;
    }
}

TEST(BusinessQuote, NeutralMarketWithoutNoiseQuotesTheBarePriceExactly) {
    support::TestSeam seam;
    seam.marketCondition = 0.5;
    Business company("Roach", 5'000'000'000'000.0, 14);
    company.stockPrice = 100.37;
    ScriptedRandom script({0.0});
    EXPECT_EQ(company.GetStockCost(), 100.37);
}

TEST(BusinessQuote, JustAboveTheNeutralPointTheFactorStartsAboveOne) {
    // The buoyant side's offset is the single-precision 0.3333, so the factor starts at
    // 1.00003333886 there, not at 1 nor at the 1.0000333333 a double 0.3333 would give.
    support::TestSeam seam;
    seam.marketCondition = 0.5000000001;
    Business company("Abby Vee", 5'000'000'000'000.0, 12);
    company.stockPrice = 1'000;
    ScriptedRandom script({0.0});
    const double factor = company.GetStockCost() / 1'000;
    EXPECT_GT(factor, 1.0000333385);
    EXPECT_LT(factor, 1.0000333392);
}

TEST(BusinessQuote, SeededQuotesStayInTheirBandAndDifferCallToCall) {
    struct Band {
        double condition, lowest, highest;
    };
    const Band bands[] = {{0.0, 0.7375, 0.7625}, {0.5, 0.9875, 1.0167}, {1.0, 1.3167, 1.3501}};
    support::TestSeam seam;
    Business company("Banana", 24'000'000'000'000.0, 22);
    company.stockPrice = 480;
    engine::Random::Seed(31);
    for (const auto& band : bands) {
        seam.marketCondition = band.condition;
        double previous = company.GetStockCost();
        int repeats = 0;
        for (int i = 0; i < 2000; ++i) {
            const double quote = company.GetStockCost();
            const double factor = quote / 480;
            ASSERT_GE(factor, band.lowest - 1e-6) << "condition " << band.condition;
            ASSERT_LE(factor, band.highest + 1e-6) << "condition " << band.condition;
            repeats += quote == previous ? 1 : 0;
            previous = quote;
        }
        EXPECT_LT(repeats, 10) << "condition " << band.condition;
    }
}

struct DividendCase {
    double price;
    double marketing, competition, productSales;
    double noise;
    double income;
    double estimate;
};

TEST(BusinessDividend, PaysWhatProfitIsLeftAfterSpending) {
    const DividendCase cases[] = {
        // The start spending (33 % marketing) pays about 3.35 % of the price a month.
        {100, 0.33, 0, 0, 0.0, 3.35, 3.35},
        {100, 0.33, 0, 0, -0.01, 2.68, 3.35},
        {100, 0.33, 0, 0, 0.01, 4.02, 3.35},
        {100, 0.2, 0.3, 0.1, 0.0, 2.0, 2.0},
        {100, 1.0, 0, 0, 0.01, 0.0, 0.0},
        // Spending above the whole profit: a loss per share, shown to the user as 0.
        {100, 0.5, 0.4, 0.3, 0.0, -1.0, 0.0},
        {100, 0.5, 0.4, 0.3, 0.01, -1.2, 0.0},
        // A dear share with overspending would lose more than 50 a share: floored there.
        {10'000, 0.5, 0.4, 0.3, 0.0, -50.0, 0.0},
        {10'000, 2.0, 1.0, 1.0, -0.01, -50.0, 0.0},
        {0, 0.33, 0, 0, 0.01, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        Business company("Shill", 9'600'000'000'000.0, 7);
        company.stockPrice = c.price;
        company.SetMarketingPercentage(c.marketing);
        company.SetCompetitionPercentage(c.competition);
        company.SetProductSalesPercentage(c.productSales);
        ScriptedRandom script({c.noise});
        EXPECT_NEAR(company.GetStockIncome(), c.income, 1e-6)
            << "price " << c.price << ", spending " << c.marketing << "/" << c.competition << "/"
            << c.productSales << ", noise " << c.noise;
        // The estimate is drawn from nothing: the one scripted draw was the income's.
        EXPECT_NEAR(company.GetEstimatedStockIncome(), c.estimate, 1e-9)
            << "price " << c.price << ", spending " << c.marketing << "/" << c.competition << "/"
            << c.productSales;
        EXPECT_EQ(script.Taken(), 1u);
    }
}

struct BrandCase {
    bool owned;
    double prestige;
    double marketing;
    double brand;
    double after;
};

TEST(BusinessBrand, MarketingAboveAFifthGrowsTheBrandBelowItShrinksIt) {
    // A company with a fifth of an industry worth 1,200,000,000,000.
    const BrandCase cases[] = {
        {false, 0, 0.33, 10, 10.312},
        {false, 0, 0.2, 10, 10.0},
        {false, 0, 0.1, 10, 9.76},
        {false, 0, 0.0, 10, 9.52},
        // Never below 0.
        {false, 0, 0.0, 0.1, 0.0},
        {false, 0, 0.0, 0.0, 0.0},
        // The owner's marketing prestige scales the effect, growth and loss alike.
        {true, 20, 0.33, 10, 10.624},
        {true, 40, 0.33, 10, 10.936},
        {true, 0, 0.33, 10, 10.312},
        {true, 20, 0.1, 10, 9.52},
        {true, 20, 0.0, 0.5, 0.0},
        // Prestige belongs to the user: a company the user does not own ignores it.
        {false, 20, 0.33, 10, 10.312},
    };
    support::TestSeam seam;
    for (const auto& c : cases) {
        seam.userEffectiveMarketingPrestige = c.prestige;
        Business company("Lesta", 1'200'000'000'000.0, 4);
        company.SetOwned(c.owned);
        company.SetMarketingPercentage(c.marketing);
        company.brandValue = c.brand;
        company.UpdateBrandValue(1'200'000'000'000.0);
        EXPECT_NEAR(company.GetBrandValue(), c.after, 1e-9)
            << (c.owned ? "owned" : "not owned") << ", prestige " << c.prestige << ", marketing "
            << c.marketing << ", brand " << c.brand;
        EXPECT_GE(company.GetBrandValue(), 0.0);
    }
}

TEST(BusinessShares, PoolGrowsBySalesAndShrinksByPurchases) {
    Business company("Synergy", 9'600'000'000'000.0, 9);
    company.stockPrice = 192.5;
    company.BuyStocks(2'500'000'000);
    EXPECT_EQ(company.GetAvailableStocks(), 7'500'000'000);
    EXPECT_DOUBLE_EQ(company.SellStocks(1'000), 192'500.0);
    EXPECT_EQ(company.GetAvailableStocks(), 7'500'001'000);
    // A fractional pool reads as its whole shares.
    company.availableStocks = 12.9;
    EXPECT_EQ(company.GetAvailableStocks(), 12);
}

}  // namespace
}  // namespace velmor

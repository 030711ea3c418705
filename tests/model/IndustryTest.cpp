// One industry's daily and monthly steps: which draws they take in which order, how the
// day's swings set the value, shares and prices, and how spending moves brands and the
// industry's base value at month start.
#include "model/Industry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Random.h"

namespace velmor {
namespace {

using engine::ScriptedRandom;

constexpr double kAutomotiveBase = 1'200'000'000'000.0;

Industry Automotive() {
    return Industry(
        kAutomotiveBase,
        {"OreeShoob Automobiles", "GrandMaster Automotives", "Pluto Cars", "Slug Mobiles", "Lesta"},
        0);
}

double ShareTotal(const Industry& industry) {
    double total = 0;
    for (const Business& b : industry.businesses) {
        total += b.GetMarketShare();
    }
    return total;
}

TEST(IndustryDay, DrawsTheIndustrySwingThenEachCompanysSwingAndDrift) {
    Industry industry = Automotive();
    industry.businesses[1].SetOwned(true);
    industry.businesses[1].SetMarketingPercentage(0.5);
    // The owned company takes no drift draw: ten draws in all.
    ScriptedRandom script({0.015, 0.05, 0.004, -0.04, 0.01, -0.004, 0.02, 0.001, -0.02, 0.0});
    industry.NewDay();
    EXPECT_EQ(script.Remaining(), 0u);

    EXPECT_NEAR(industry.fluctuation, 0.015, 1e-9);
    EXPECT_NEAR(industry.GetTotalValue(), 1'218'000'000'000.0, 1'000.0);
    struct Expected {
        double fluctuation, marketing;
    };
    const Expected expected[] = {
        {0.05, 0.334}, {-0.04, 0.5}, {0.01, 0.326}, {0.02, 0.331}, {-0.02, 0.33}};
    for (int i = 0; i < 5; ++i) {
        const Business& b = industry.businesses[i];
        EXPECT_NEAR(b.fluctuation, expected[i].fluctuation, 1e-8) << b.GetName();
        EXPECT_NEAR(b.GetMarketingPercentage(), expected[i].marketing, 1e-8) << b.GetName();
        // Today's swings count from tomorrow: on the first day every share is a fifth.
        EXPECT_NEAR(b.GetMarketShare(), 0.2, 1e-15) << b.GetName();
        EXPECT_NEAR(b.stockPrice, 24.36, 1e-6) << b.GetName();
    }
    EXPECT_EQ(industry.businesses[1].GetMarketingPercentage(), 0.5);
}

TEST(IndustryDay, SharesAndValueFollowYesterdaysSwings) {
    Industry industry = Automotive();
    ScriptedRandom script({0.015, 0.05, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    industry.NewDay();
    for (const Business& b : industry.businesses) {
        EXPECT_NEAR(b.GetMarketShare(), 0.2, 1e-15) << "day 1, " << b.GetName();
    }

    script.Add({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    industry.NewDay();
    EXPECT_EQ(script.Remaining(), 0u);
    // Both swings fade by 0.6 a day.
    EXPECT_NEAR(industry.fluctuation, 0.009, 1e-9);
    EXPECT_NEAR(industry.GetTotalValue(), 1'210'800'000'000.0, 1'000.0);
    EXPECT_NEAR(industry.businesses[0].fluctuation, 0.03, 1e-9);
    // Yesterday's lift of the first company's brand wins it a slightly larger share.
    const Business& lifted = industry.businesses[0];
    EXPECT_GT(lifted.GetMarketShare(), 0.20023);
    EXPECT_LT(lifted.GetMarketShare(), 0.20025);
    EXPECT_GT(lifted.stockPrice, 24.2450);
    EXPECT_LT(lifted.stockPrice, 24.2451);
    for (int i = 1; i < 5; ++i) {
        const Business& b = industry.businesses[i];
        EXPECT_GT(b.GetMarketShare(), 0.19993) << b.GetName();
        EXPECT_LT(b.GetMarketShare(), 0.19995) << b.GetName();
    }
    EXPECT_NEAR(ShareTotal(industry), 1.0, 1e-15);
}

TEST(IndustryDay, UnownedMarketingDriftsAtMostFourThousandthsAndOwnedStays) {
    engine::Random::Seed(2024);
    Industry industry = Automotive();
    industry.businesses[3].SetOwned(true);
    industry.businesses[3].SetMarketingPercentage(0.45);
    double largest = 0;
    for (int day = 0; day < 1000; ++day) {
        std::vector<double> before;
        for (const Business& b : industry.businesses) {
            before.push_back(b.GetMarketingPercentage());
        }
        industry.NewDay();
        for (int i = 0; i < 5; ++i) {
            const double step = industry.businesses[i].GetMarketingPercentage() - before[i];
            if (i == 3) {
                ASSERT_EQ(step, 0.0) << "owned company, day " << day;
            } else {
                ASSERT_LE(std::abs(step), 0.004 + 1e-9) << "company " << i << ", day " << day;
                largest = std::max(largest, std::abs(step));
            }
        }
    }
    // The drift does use its whole width.
    EXPECT_GT(largest, 0.0039);
    EXPECT_EQ(industry.businesses[3].GetMarketingPercentage(), 0.45);
}

TEST(IndustryDay, MarketingDriftHasNoBound) {
    // A hundred days of the widest drift one way carry marketing past 0 and well above
    // any sensible share of profit alike.
    struct Case {
        double drift;
        double after;
    };
    const Case cases[] = {{0.004, 0.73}, {-0.004, -0.07}};
    for (const auto& c : cases) {
        Industry industry = Automotive();
        ScriptedRandom script({});
        for (int day = 0; day < 100; ++day) {
            script.Add({0.0});
            for (int i = 0; i < 5; ++i) {
                script.Add({0.0, c.drift});
            }
            industry.NewDay();
        }
        EXPECT_EQ(script.Remaining(), 0u);
        for (const Business& b : industry.businesses) {
            EXPECT_NEAR(b.GetMarketingPercentage(), c.after, 1e-5)
                << b.GetName() << ", drift " << c.drift;
        }
    }
}

struct MonthCase {
    double leaderProductSales;
    double leaderProductDraw;
    double baseValue;
    double leaderBrand;
};

TEST(IndustryMonth, SpendingGrowsBrandsAndTheBaseValue) {
    // An industry at 1,200,000,000,000 today, every company a fifth of it. The first
    // company spends 33 % on marketing, the others exactly a fifth (their brands hold).
    // Per company the month draws r, then the product-sales draw; the scripted r lie
    // below the product-sales range, so a swapped order would not fit.
    const MonthCase cases[] = {
        // Marketing alone: the base grows by 33,888,000 and the brand by 0.312.
        {0.0, 0.2, 1'200'033'888'000.0, 10.312},
        // Product sales add their share of today's value times the draw, and brand.
        {0.5, 0.05, 1'206'033'888'000.0, 10.552},
        {0.5, 0.2, 1'224'033'888'000.0, 10.552},
    };
    for (const auto& c : cases) {
        Industry industry = Automotive();
        industry.totalValue = kAutomotiveBase;
        for (Business& b : industry.businesses) {
            b.SetMarketingPercentage(0.2);
        }
        industry.businesses[0].SetMarketingPercentage(0.33);
        industry.businesses[0].SetProductSalesPercentage(c.leaderProductSales);
        ScriptedRandom script(
            {0.01, c.leaderProductDraw, 0.04, 0.05, 0.04, 0.05, 0.04, 0.05, 0.04, 0.05});
        industry.NewMonth(0.9);
        EXPECT_EQ(script.Remaining(), 0u);

        const std::string context = "product sales " + std::to_string(c.leaderProductSales) +
                                    ", draw " + std::to_string(c.leaderProductDraw);
        EXPECT_NEAR(industry.baseValue, c.baseValue, 1'000.0) << context;
        EXPECT_NEAR(industry.businesses[0].GetBrandValue(), c.leaderBrand, 1e-9) << context;
        for (int i = 1; i < 5; ++i) {
            EXPECT_NEAR(industry.businesses[i].GetBrandValue(), 10.0, 1e-12) << context;
        }
        // The month leaves today's value, the shares and the prices to the next day.
        EXPECT_EQ(industry.GetTotalValue(), kAutomotiveBase) << context;
        for (const Business& b : industry.businesses) {
            EXPECT_EQ(b.GetMarketShare(), 0.2) << context;
            EXPECT_EQ(b.stockPrice, 0.0) << context;
        }
    }
}

TEST(IndustryDay, TodaysValueIsTheBaseValueMovedByTheSwing) {
    Industry industry = Automotive();
    industry.UpdateBaseValue(300'000'000'000.0);
    EXPECT_EQ(industry.baseValue, 1'500'000'000'000.0);
    ScriptedRandom script({0.0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    industry.NewDay();
    EXPECT_EQ(industry.GetTotalValue(), 1'500'000'000'000.0);
    EXPECT_NEAR(industry.businesses[2].stockPrice, 30.0, 1e-9);
}

}  // namespace
}  // namespace velmor

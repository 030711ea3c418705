// Houses and apartment buildings: how an offer is drawn, how its value and rent follow
// the market, how it appreciates, what it costs to run and how it is bought.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/Random.h"
#include "model/Apartment.h"
#include "model/House.h"
#include "model/Mortgage.h"
#include "model/Property.h"
#include "support/TestSeam.h"

namespace velmor {
namespace {

using AbstractClasses::Property;
using engine::Random;
using engine::ScriptedRandom;

enum class Kind { House, Apartment };

// Gives the wording used in failure messages, so a failing table row says which of the two kinds
// it concerned.
const char* Name(Kind kind) {
    return kind == Kind::House ? "house" : "apartment building";
}

// A property of either kind with the given base figures, today's figures equal to them.
std::unique_ptr<Property> Built(Kind kind, double baseValue = 1'000'000,
                                double baseIncome = 100'000) {
    // Starts from a default-constructed object and overwrites its figures, so no test using it
    // depends on how an offer is drawn. A baseValue of 0 would break the division that sets the
    // yield below.
    std::unique_ptr<Property> p;
    if (kind == Kind::House) {
        p = std::make_unique<House>();
    } else {
        p = std::make_unique<Apartment>();
    }
    p->baseValue = baseValue;
    p->baseIncome = baseIncome;
    // The yield has to agree with the two figures above it. The defaults give 100,000 / 1,000,000
    // = 0.1, which the appreciation tests rely on when they expect a house's rent to move with its
    // value.
    p->baseIncomeFactor = baseIncome / baseValue;
    p->actualValue = baseValue;
    p->actualIncome = baseIncome;
    return p;
}

// A yield made in single precision and only then widened is a float's exact value.
bool IsSingle(double x) {
    // The round trip through float changes a double that carries more precision than a float
    // holds. The double 0.05 comes back different and fails, while 0.05f widened to double comes
    // back unchanged and passes.
    return static_cast<double>(static_cast<float>(x)) == x;
}

class PropertyTest : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture for each test, so a realEstateCheckpoint set by one test
    // does not reach the next. Tests written with plain TEST have no seam and cover the case
    // without a game.
    support::TestSeam seam;
};

// ---- Houses on offer ---------------------------------------------------------------

TEST_F(PropertyTest, HouseOfferDrawsTierValueYieldNoiseAndIconInThatOrder) {
    // Cheapest tier at its lowest, lowest yield, worst market with the lowest noise, and
    // an icon draw of 1.
    ScriptedRandom script({0.0, 150'000, -0.015, -0.025, 1.0});
    // The script has to exist before the house, because the constructor takes its draws straight
    // away. The argument is the market condition, with 0.0 the worst and 0.5 neutral.
    const House h(0.0);
    EXPECT_EQ(script.Taken(), 5u);
    EXPECT_EQ(script.Remaining(), 0u);

    EXPECT_EQ(h.GetBaseValue(), 150'000);
    // The yield is 0.12 plus its draw, here 0.12 - 0.015 = 0.105. The tolerance leaves room for
    // single-precision rounding, and the IsSingle check then insists that this rounding took
    // place.
    EXPECT_NEAR(h.baseIncomeFactor, 0.105, 1e-7);
    EXPECT_TRUE(IsSingle(h.baseIncomeFactor)) << h.baseIncomeFactor;
    // The rent is the base value times the yield, 150,000 x 0.105 = 15,750.
    EXPECT_NEAR(h.GetBaseIncome(), 15'750, 1e-3);
    // 0.7375 of the base value, and 1 % of the 39,375 fall off the rent.
    EXPECT_NEAR(h.GetActualValue(), 110'625, 1e-3);
    // The rent loses 393.75, which is 1 % of the gap between base and today's value: 15,750 -
    // 393.75 = 15,356.25. Today's value must therefore be settled before today's rent.
    EXPECT_NEAR(h.GetActualIncome(), 15'356.25, 1e-3);
    EXPECT_EQ(h.GetActualRevenue(), h.GetActualIncome());
    // The top icon draw of 1.0 gives the last picture, 29, and not an index of 30.
    EXPECT_EQ(h.iconIndex, 29);
    // The weight is the single-precision 0.05.
    EXPECT_EQ(h.GetManagementCostFactor(), static_cast<double>(0.05f));
    // Guards the line above: 0.05f and 0.05 differ once widened, so a weight held in double
    // precision would be caught here.
    EXPECT_NE(h.GetManagementCostFactor(), 0.05);
    EXPECT_EQ(h.GetMortgage(), nullptr);
    EXPECT_EQ(h.tempBaseIncome, 0);
    EXPECT_EQ(h.valueModifier, 0);
}

// The first draw is compared with a line set by the wealth tier. Below it the house costs 150,000
// to 499,999. Otherwise a second draw meets the same line: below it the range is 250,000 to
// 999,999, and at or above it 400,000 to 2,499,999.
TEST_F(PropertyTest, HousePriceTierFollowsTheDrawsAgainstTheWealthTier) {
    // Each tier is scripted at both ends of its price range; a tier drawn from the wrong
    // range, or with the wrong number of draws, stops the program.
    struct Case {
        double checkpoint;
        double first;
        bool second;  // whether a second tier draw is taken
        double secondDraw;
        int price;
    };
    // The line falls by 0.15 per wealth tier k from 0.8: 0.5 at k = 2, 0.05 at k = 5 and -0.1 at k
    // = 6. The comparison is strict, so at k = 0 a first draw of exactly 0.8 is not cheap and
    // leads to a second draw.
    const Case cases[] = {
        // k = 0: the line is at 0.8.
        {0, 0.79, false, 0, 150'000},
        {0, 0.0, false, 0, 499'999},
        {0, 0.8, true, 0.79, 250'000},
        {0, 0.9, true, 0.0, 999'999},
        {0, 0.8, true, 0.8, 400'000},
        {0, 1.0, true, 1.0, 2'499'999},
        // k = 2: the line is at 0.5.
        {2, 0.49, false, 0, 150'000},
        {2, 0.51, true, 0.49, 250'000},
        {2, 0.51, true, 0.51, 2'499'999},
        // k = 5: the line is at 0.05.
        {5, 0.04, false, 0, 499'999},
        {5, 0.06, true, 0.04, 999'999},
        {5, 0.06, true, 0.06, 400'000},
        // From k = 6 the line is below 0: even draws of 0 give the top tier.
        {6, 0.0, true, 0.0, 400'000},
        {7, 0.0, true, 0.0, 2'499'999},
    };
    for (const Case& c : cases) {
        // Set before the house is built, because the constructor reads the wealth tier while
        // choosing the price range.
        seam.realEstateCheckpoint = c.checkpoint;
        ScriptedRandom script({c.first});
        // The second tier draw joins the script just for rows that expect it. If the constructor
        // took a different number of tier draws, the price would be handed out at the wrong step.
        if (c.second) {
            script.Add({c.secondDraw});
        }
        // The remaining draws follow in the constructor's order: price, yield, noise and icon.
        script.Add({static_cast<double>(c.price), 0.0, 0.0, 0.5});
        const House h(0.5);
        EXPECT_EQ(h.GetBaseValue(), c.price) << "k " << c.checkpoint << " draw " << c.first;
        EXPECT_EQ(script.Remaining(), 0u) << "k " << c.checkpoint << " draw " << c.first;
    }
}

// Uses TEST and not the fixture, since a PropertyTest would install the seam and with it a game
// for the constructor to read.
TEST(HouseOffer, WithNoGameTheWealthTierIsZero) {
    // No seam installed: the line is at 0.8, so a draw of 0.79 is the cheapest tier.
    ScriptedRandom script({0.79, 150'000, 0.0, 0.0, 0.0});
    const House h(0.5);
    EXPECT_EQ(h.GetBaseValue(), 150'000);
    EXPECT_EQ(script.Remaining(), 0u);
}

// The rows pin the edges between pictures. A draw of 0.5 makes 15 of 30 and still gives 14, so an
// exact edge belongs to the lower picture. 0.9666 makes 28.998 and gives 28, while 0.967 makes
// 29.01 and gives 29. Both ends stay within 0 to 29.
TEST_F(PropertyTest, HouseIconIsTheIconDrawSpreadOverThirtyPictures) {
    const struct {
        double draw;
        int icon;
    } cases[] = {{0.0, 0}, {0.5, 14}, {0.9666, 28}, {0.967, 29}, {1.0, 29}};
    for (const auto& c : cases) {
        ScriptedRandom script({0.0, 150'000, 0.0, 0.0, c.draw});
        const House h(0.5);
        EXPECT_EQ(h.iconIndex, c.icon) << "icon draw " << c.draw;
    }
}

TEST_F(PropertyTest, SeededHouseOffersStayInTheirRanges) {
    struct Case {
        double checkpoint;
        double lowest;
    };
    // At k = 3 the line is at 0.35, so the cheapest tier still comes up. From k = 6 no draw can
    // fall below the line, which lifts the lowest price to that of the top tier, 400,000.
    const Case cases[] = {{0, 150'000}, {3, 150'000}, {6, 400'000}, {7, 400'000}};
    for (const Case& c : cases) {
        seam.realEstateCheckpoint = c.checkpoint;
        // Seeding anew for each tier makes a row repeatable on its own, whatever rows run before
        // it.
        Random::Seed(41);
        // Both starting values lie outside the price range, so the first offer replaces them.
        double cheapest = 1e18;
        double dearest = 0;
        for (int i = 0; i < 3000; ++i) {
            const House h(0.5);
            const double v = h.GetBaseValue();
            ASSERT_GE(v, c.lowest) << "k " << c.checkpoint << " offer " << i;
            ASSERT_LE(v, 2'499'999) << "k " << c.checkpoint << " offer " << i;
            // Prices are drawn as whole amounts, so a fraction here would mean that the price had
            // been scaled or drawn as a real number.
            ASSERT_EQ(v, std::floor(v)) << "k " << c.checkpoint << " offer " << i;
            // The bounds are 0.12 - 0.015 and 0.12 + 0.03. The 1e-7 of slack is for yields at the
            // very ends, which single precision may round just past them.
            ASSERT_GE(h.baseIncomeFactor, 0.105 - 1e-7) << "k " << c.checkpoint << " offer " << i;
            ASSERT_LE(h.baseIncomeFactor, 0.15 + 1e-7) << "k " << c.checkpoint << " offer " << i;
            ASSERT_GE(h.iconIndex, 0) << "k " << c.checkpoint << " offer " << i;
            ASSERT_LE(h.iconIndex, 29) << "k " << c.checkpoint << " offer " << i;
            ASSERT_EQ(h.GetManagementCostFactor(), static_cast<double>(0.05f));
            cheapest = std::fmin(cheapest, v);
            dearest = std::fmax(dearest, v);
        }
        // Both ends of the prices come up.
        EXPECT_LT(cheapest, c.lowest + 20'000) << "k " << c.checkpoint;
        // Prices above 999,999 come from the top tier alone, so this also shows that the tier is
        // reached at each of the wealth tiers listed.
        EXPECT_GT(dearest, 2'000'000) << "k " << c.checkpoint;
    }
}

// ---- Houses made for opponents and by merging --------------------------------------

TEST_F(PropertyTest, OpponentHouseIsWorthTenTimesTheBudgetAndItsDownPaymentIsTheBudget) {
    // Just the yield and the noise are drawn. There is no tier or price draw, because the value
    // comes from the budget, and no icon draw, so the icon stays at 0.
    ScriptedRandom script({0.03, 0.0});
    House h(0.5, 40'000);
    EXPECT_EQ(script.Remaining(), 0u);
    // Ten times the budget of 40,000. A house asks a tenth down, so the budget covers the down
    // payment exactly.
    EXPECT_EQ(h.GetBaseValue(), 400'000);
    EXPECT_NEAR(h.baseIncomeFactor, 0.15, 1e-7);
    EXPECT_NEAR(h.GetBaseIncome(), 60'000, 1e-2);
    EXPECT_EQ(h.GetActualValue(), 400'000);
    EXPECT_EQ(h.GetActualIncome(), h.GetBaseIncome());
    // An opponent's house weighs 0.1f, twice the 0.05f of a house on offer, and is likewise a
    // widened single-precision value.
    EXPECT_EQ(h.GetManagementCostFactor(), static_cast<double>(0.1f));
    EXPECT_EQ(h.iconIndex, 0);

    // The same script goes on to supply the mortgage rate, which is drawn at the purchase and not
    // when the house is built.
    script.Add({0.06});
    MortgageList mortgages;
    // The down payment is 400,000 / 10 = 40,000, so paying it from 40,000 leaves 0.
    EXPECT_EQ(h.BuyProperty(0, mortgages, 40'000, 0.5), 0);
}

TEST_F(PropertyTest, CombinedHouseCarriesOneMortgageOfTheGivenPrincipalAndRate) {
    // Only the value's noise is drawn; the worst market takes a quarter off.
    ScriptedRandom script({0.0});
    // The arguments are market condition, base value, base rent, mortgage principal and rate. The
    // constructor with four arguments takes a management weight in place of the last two, so the
    // argument count decides what the fourth number means.
    House h(0.0, 2'000'000, 150'000, 90'000, 0.05);
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(h.GetBaseValue(), 2'000'000);
    EXPECT_EQ(h.GetBaseIncome(), 150'000);
    EXPECT_DOUBLE_EQ(h.baseIncomeFactor, 0.075);
    EXPECT_DOUBLE_EQ(h.GetActualValue(), 1'500'000);
    // Today's value is 500,000 under the base value, and 1 % of that comes off the rent: 150,000 -
    // 5,000 = 145,000.
    EXPECT_NEAR(h.GetActualIncome(), 145'000, 1e-3);
    EXPECT_EQ(h.GetManagementCostFactor(), 0);
    EXPECT_EQ(h.iconIndex, 0);

    ASSERT_NE(h.GetMortgage(), nullptr);
    // The mortgage starts with a full term of 360 months, whatever was paid before the houses were
    // combined.
    EXPECT_EQ(h.GetMortgage()->remainingMonths, 360);
    EXPECT_TRUE(h.HasMortgage());
    EXPECT_EQ(h.GetMortgagePrincipal(), 90'000);
    EXPECT_EQ(h.GetMortgageInterest(), 0.05);
    EXPECT_NEAR(h.GetMortgagePayment(), 483.14, 0.005);
}

TEST_F(PropertyTest, ConsolidatedHouseKeepsTheGivenWeightAndNoMortgage) {
    ScriptedRandom script({0.0});
    // The fourth argument is the management weight, which is stored as given. The neutral market
    // with no noise leaves today's value and rent at their base figures.
    House h(0.5, 2'000'000, 150'000, 0.35);
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(h.GetManagementCostFactor(), 0.35);
    EXPECT_EQ(h.GetBaseValue(), 2'000'000);
    EXPECT_EQ(h.GetBaseIncome(), 150'000);
    EXPECT_DOUBLE_EQ(h.baseIncomeFactor, 0.075);
    EXPECT_EQ(h.GetActualValue(), 2'000'000);
    EXPECT_EQ(h.GetActualIncome(), 150'000);
    EXPECT_EQ(h.GetMortgage(), nullptr);
    EXPECT_FALSE(h.HasMortgage());
    EXPECT_EQ(h.iconIndex, 0);
}

// ---- Apartment buildings on offer --------------------------------------------------

TEST_F(PropertyTest, ApartmentOfferDrawsSizePriceYieldNoiseAndIconInThatOrder) {
    // Each draw sits at an end of its range for the wealth tier, so a draw from the
    // wrong range stops the program.
    struct Case {
        double checkpoint;
        double sizeDraw;
        int perUnit;
        double yieldDraw;
        std::int64_t units;
        double weight;
        double baseValue;
        double yield;
    };
    // The size draw is cut to a whole number and used as a power of two: 2.999 gives 2^2 = 4 units
    // and 3.0 gives 2^3 = 8. The weight is units / 48 without the remainder, so 256 units weigh 5.
    // The yield is 0.08 plus 0.001 per wealth tier plus the draw: at k = 7, 0.08 + 0.007 + 0.017 =
    // 0.104.
    const Case cases[] = {
        {0, 2.0, 150'000, -0.005, 4, 0, 600'000, 0.075},
        {0, 2.999, 499'999, 0.01, 4, 0, 1'999'996, 0.09},
        {0, 3.0, 150'000, 0.0, 8, 0, 1'200'000, 0.08},
        {1, 4.5, 150'000, 0.0, 16, 0, 2'400'000, 0.081},
        {2, 5.999, 499'999, 0.012, 32, 0, 15'999'968, 0.094},
        // Only a draw of exactly 6 makes 64 units.
        {0, 6.0, 150'000, 0.0, 64, 1, 9'600'000, 0.08},
        // From k = 3 the smallest building has 8 units and a unit costs up to 999,999.
        {3, 3.0, 999'999, -0.005, 8, 0, 7'999'992, 0.078},
        {3, 7.0, 150'000, 0.0, 128, 2, 19'200'000, 0.083},
        {3, 8.0, 150'000, 0.013, 256, 5, 38'400'000, 0.096},
        {7, 3.0, 150'000, -0.005, 8, 0, 1'200'000, 0.082},
        {7, 11.5, 150'000, 0.0, 2048, 42, 307'200'000, 0.087},
        {7, 12.0, 999'999, 0.017, 4096, 85, 4'095'995'904, 0.104},
    };
    for (const Case& c : cases) {
        seam.realEstateCheckpoint = c.checkpoint;
        ScriptedRandom script({c.sizeDraw, static_cast<double>(c.perUnit), c.yieldDraw, 0.0, 0.5});
        const Apartment a(0.5);
        const std::string at =
            "k " + std::to_string(c.checkpoint) + " size draw " + std::to_string(c.sizeDraw);
        EXPECT_EQ(script.Remaining(), 0u) << at;
        EXPECT_EQ(a.getUnits(), c.units) << at;
        EXPECT_EQ(a.GetManagementCostFactor(), c.weight) << at;
        // The base value is units times unit price, compared exactly. The largest row, 4096 x
        // 999,999 = 4,095,995,904, does not fit a signed 32-bit integer, so the product must be
        // formed in a wider type.
        EXPECT_EQ(a.GetBaseValue(), c.baseValue) << at;
        EXPECT_NEAR(a.baseIncomeFactor, c.yield, 1e-7) << at;
        EXPECT_TRUE(IsSingle(a.baseIncomeFactor)) << at;
        // The tolerance grows with the value, because a tiny rounding in the single-precision
        // yield is multiplied by the whole base value.
        EXPECT_NEAR(a.GetBaseIncome(), c.baseValue * c.yield, c.baseValue * 1e-7) << at;
        EXPECT_EQ(a.GetActualValue(), c.baseValue) << at;
        EXPECT_EQ(a.GetActualIncome(), a.GetBaseIncome()) << at;
        EXPECT_EQ(a.iconIndex, 14) << at;
        EXPECT_EQ(a.GetMortgage(), nullptr) << at;
    }
}

TEST(ApartmentOffer, WithNoGameTheWealthTierIsZero) {
    // No seam: the size is drawn from 2 to 6 and a unit costs at most 499,999.
    ScriptedRandom script({2.0, 499'999, -0.005, 0.0, 1.0});
    const Apartment a(0.5);
    EXPECT_EQ(a.getUnits(), 4);
    EXPECT_NEAR(a.baseIncomeFactor, 0.075, 1e-7);
    EXPECT_EQ(a.iconIndex, 29);
    EXPECT_EQ(script.Remaining(), 0u);
}

TEST_F(PropertyTest, SeededApartmentOffersStayInTheirRanges) {
    struct Case {
        double checkpoint;
        std::int64_t fewestUnits;
        std::int64_t mostSeen;  // the largest size short of an exact top draw
        std::int64_t mostUnits;
        double topPerUnit;
        double lowestYield;
        double highestYield;
    };
    const Case cases[] = {
        {0, 4, 32, 32, 499'999, 0.075, 0.09},
        {2, 4, 32, 32, 499'999, 0.077, 0.094},
        {7, 8, 2048, 4096, 999'999, 0.082, 0.104},
    };
    for (const Case& c : cases) {
        seam.realEstateCheckpoint = c.checkpoint;
        Random::Seed(1999);
        // Starts above the largest possible building, 4096 units, so that the first offer replaces
        // it.
        std::int64_t fewest = 1 << 30;
        std::int64_t most = 0;
        for (int i = 0; i < 3000; ++i) {
            const Apartment a(0.5);
            const std::int64_t u = a.getUnits();
            const std::string at =
                "k " + std::to_string(c.checkpoint) + " offer " + std::to_string(i);
            ASSERT_GE(u, c.fewestUnits) << at;
            ASSERT_LE(u, c.mostUnits) << at;
            // A power of two has a single bit set, and u & (u - 1) clears the lowest one, leaving
            // 0. For 8 units, 8 & 7 is 0, while 12 & 11 would leave 8.
            ASSERT_EQ(u & (u - 1), 0) << at << ": " << u << " units";
            // The division is done on integers before the cast, so 32 units weigh 0 and 64 weigh
            // 1. Casting first would bring in fractions.
            ASSERT_EQ(a.GetManagementCostFactor(), static_cast<double>(u / 48)) << at;
            // Dividing the units back out recovers the drawn unit price, which has to be a whole
            // number within the tier's range.
            const double perUnit = a.GetBaseValue() / static_cast<double>(u);
            ASSERT_EQ(perUnit, std::floor(perUnit)) << at;
            ASSERT_GE(perUnit, 150'000) << at;
            ASSERT_LE(perUnit, c.topPerUnit) << at;
            ASSERT_GE(a.baseIncomeFactor, c.lowestYield - 1e-7) << at;
            ASSERT_LE(a.baseIncomeFactor, c.highestYield + 1e-7) << at;
            ASSERT_GE(a.iconIndex, 0) << at;
            ASSERT_LE(a.iconIndex, 29) << at;
            fewest = std::min(fewest, u);
            most = std::max(most, u);
        }
        EXPECT_EQ(fewest, c.fewestUnits) << "k " << c.checkpoint;
        // At k = 7 a building of 4096 units needs a size draw of exactly 12, so the seeded run is
        // expected to stop at 2048, although mostUnits allows 4096.
        EXPECT_EQ(most, c.mostSeen) << "k " << c.checkpoint;
    }
}

// ---- Today's value and rent --------------------------------------------------------

TEST_F(PropertyTest, TodaysValueFollowsTheMarketConditionAndItsNoise) {
    struct Case {
        Kind kind;
        double condition;
        double noise;
        double factor;
        double tolerance;
    };
    // The noise is added to the condition before the curve is read. Below neutral a house loses
    // half of the shortfall: 0 - 0.025 lies 0.525 under 0.5, giving 1 - 0.2625 = 0.7375. A
    // building's slope is 0.125 below neutral, after a step of 0.00125, and 0.25 above it: at
    // 1.025, 1 + 0.25 x 0.525 = 1.13125.
    const Case cases[] = {
        // Neutral market: the base value exactly.
        {Kind::House, 0.5, 0.0, 1.0, 0},
        {Kind::Apartment, 0.5, 0.0, 1.0, 0},
        // Best and worst markets without noise.
        {Kind::House, 1.0, 0.0, 1.33337, 5e-6},
        {Kind::Apartment, 1.0, 0.0, 1.125, 1e-8},
        {Kind::House, 0.0, 0.0, 0.75, 1e-8},
        {Kind::Apartment, 0.0, 0.0, 0.93625, 1e-8},
        // With the noise at its ends.
        {Kind::House, 0.0, -0.025, 0.7375, 1e-8},
        {Kind::House, 1.0, 0.025, 1.35, 1e-4},
        {Kind::Apartment, 0.0, -0.025, 0.933125, 1e-8},
        {Kind::Apartment, 1.0, 0.025, 1.13125, 1e-8},
        // Just off the neutral point: a house's curve meets there, a building's does not.
        {Kind::House, 0.5, -1e-6, 1.0, 1e-6},
        {Kind::Apartment, 0.5, -1e-6, 1 - 0.00125, 1e-6},
        {Kind::Apartment, 0.5, 1e-6, 1.0, 1e-6},
    };
    for (const Case& c : cases) {
        auto p = Built(c.kind);
        ScriptedRandom script({c.noise});
        // Refreshes the value alone. The rent follows in a separate call to UpdateActualIncome,
        // which reads the value set here, so a full refresh needs the two calls in this order.
        p->UpdateActualValue(c.condition);
        EXPECT_EQ(script.Remaining(), 0u);
        EXPECT_NEAR(p->GetActualValue() / 1'000'000, c.factor, c.tolerance)
            << Name(c.kind) << " at condition " << c.condition << " noise " << c.noise;
        EXPECT_EQ(p->GetBaseValue(), 1'000'000) << Name(c.kind);
        EXPECT_EQ(p->GetActualIncome(), 100'000) << Name(c.kind) << ": the rent waits";
    }
}

TEST_F(PropertyTest, TodaysRentMovesByAHundredthOfTheValueSwingForAHouseAndHalfThatForABuilding) {
    struct Case {
        Kind kind;
        double swing;
        double condition;
        double rentChange;
    };
    // A house's rent moves by 1 % of the swing and a building's by 0.5 %: -250,000 x 0.005 =
    // -1,250. The conditions differ between rows to show that the market does not act on the rent
    // a second time.
    const Case cases[] = {
        {Kind::House, 100'000, 0.5, 1'000},
        {Kind::Apartment, 100'000, 0.5, 500},
        {Kind::House, -100'000, 0.9, -1'000},
        {Kind::Apartment, -250'000, 0.1, -1'250},
        {Kind::House, 0, 1.0, 0},
    };
    for (const Case& c : cases) {
        auto p = Built(c.kind);
        p->actualValue = 1'000'000 + c.swing;
        // The empty script has no draw to give, so the test also holds the rent update to using no
        // randomness.
        ScriptedRandom none({});
        p->UpdateActualIncome(c.condition);
        EXPECT_NEAR(p->GetActualIncome(), 100'000 + c.rentChange, 1e-3)
            << Name(c.kind) << " swing " << c.swing;
        EXPECT_EQ(p->GetBaseIncome(), 100'000) << Name(c.kind);
    }
}

// ---- Appreciation ------------------------------------------------------------------

TEST_F(PropertyTest, OfferAppreciationMovesOnlyTheBaseValue) {
    struct Case {
        Kind kind;
        double draw;
        double condition;
        double baseValue;
    };
    // The base value grows by the draw times the condition: 0.002 x 0.5 adds 0.1 %, or 1,000. In
    // the worst market the factor is 0 and nothing moves, yet the draw is still taken.
    const Case cases[] = {
        {Kind::House, 0.002, 0.5, 1'001'000}, {Kind::Apartment, 0.002, 1.0, 1'002'000},
        {Kind::House, -0.0001, 0.5, 999'950}, {Kind::Apartment, -0.0001, 1.0, 999'900},
        {Kind::House, 0.002, 0.0, 1'000'000},
    };
    for (const Case& c : cases) {
        auto p = Built(c.kind);
        ScriptedRandom script({c.draw});
        p->CalculateAppreciation(c.condition);
        EXPECT_EQ(script.Remaining(), 0u);
        EXPECT_NEAR(p->GetBaseValue(), c.baseValue, 1e-2)
            << Name(c.kind) << " draw " << c.draw << " condition " << c.condition;
        EXPECT_EQ(p->GetBaseIncome(), 100'000) << Name(c.kind);
        EXPECT_EQ(p->GetActualValue(), 1'000'000) << Name(c.kind);
        EXPECT_EQ(p->GetActualIncome(), 100'000) << Name(c.kind);
    }
}

TEST_F(PropertyTest, OwnedAppreciationGrowsWithPrestigeAndOnlyAHouseRentFollows) {
    // The portfolio passes half of a neutral market, 0.25.
    struct Case {
        Kind kind;
        double prestige;
        double draw;
        double baseValue;
        double baseIncome;
    };
    // At prestige 0 the gain is draw times condition, 0.002 x 0.25 = 0.05 %, or 500. Prestige 15
    // makes it 2.5 times as large for a house, 1,250, but twice as large for a building, 1,000. A
    // house's base rent rises by the same percentage, and a building's stays put.
    const Case cases[] = {
        {Kind::House, 0, 0.002, 1'000'500, 100'050},
        {Kind::House, 15, 0.002, 1'001'250, 100'125},
        {Kind::Apartment, 0, 0.002, 1'000'500, 100'000},
        {Kind::Apartment, 15, 0.002, 1'001'000, 100'000},
        {Kind::House, 0, -0.0001, 999'975, 99'997.5},
    };
    for (const Case& c : cases) {
        auto p = Built(c.kind);
        // Today's figures are set to odd amounts unlike the base ones, so any write to them would
        // show in the checks below.
        p->actualValue = 1'234'567;
        p->actualIncome = 12'345;
        ScriptedRandom script({c.draw});
        p->CalculateAppreciation(c.prestige, 0.25);
        EXPECT_EQ(script.Remaining(), 0u);
        const std::string at =
            std::string(Name(c.kind)) + " prestige " + std::to_string(c.prestige);
        EXPECT_NEAR(p->GetBaseValue(), c.baseValue, 1e-2) << at;
        EXPECT_NEAR(p->GetBaseIncome(), c.baseIncome, 1e-3) << at;
        // Today's figures wait for the portfolio's refresh.
        EXPECT_EQ(p->GetActualValue(), 1'234'567) << at;
        EXPECT_EQ(p->GetActualIncome(), 12'345) << at;
    }
}

// ---- Management ---------------------------------------------------------------------

TEST_F(PropertyTest, ManagementCostIsAShareOfTodaysRent) {
    const struct {
        Kind kind;
        double cost;
    } cases[] = {{Kind::House, 2'000}, {Kind::Apartment, 1'500}};
    for (const auto& c : cases) {
        // Base rent differs from today's: only today's counts.
        auto p = Built(c.kind, 1'000'000, 80'000);
        // The cost is 2 % of today's rent for a house and 1.5 % for a building. Had the base rent
        // of 80,000 been used, the results would be 1,600 and 1,200.
        p->actualIncome = 100'000;
        EXPECT_DOUBLE_EQ(p->GetManagementCost(), c.cost) << Name(c.kind);
    }
}

// ---- Buying ------------------------------------------------------------------------

TEST_F(PropertyTest, BuyingOnAMortgagePaysTheDownPaymentAndSharesTheRecordWithTheList) {
    struct Case {
        Kind kind;
        double value;
        double money;
        double prestige;
        double condition;
        double rateDraw;
        double cashLeft;
        double principal;
        double rate;
    };
    // A house takes a tenth down and a building a fifth: 250,000 - 200,000 leaves 50,000. A
    // building pays half the drawn rate, and prestige 15 halves the rate again, so a draw of 0.03
    // becomes 0.0075. With too little cash the result is the negative balance, such as 10,000 -
    // 30,000 = -20,000.
    const Case cases[] = {
        {Kind::House, 300'000, 40'000, 0, 0.5, 0.06, 10'000, 270'000, 0.06},
        {Kind::Apartment, 1'000'000, 250'000, 0, 0.5, 0.06, 50'000, 800'000, 0.03},
        {Kind::House, 300'000, 40'000, 15, 0.9, 0.05, 10'000, 270'000, 0.025},
        {Kind::Apartment, 1'000'000, 250'000, 15, 0.9, 0.03, 50'000, 800'000, 0.0075},
        // Short of cash the purchase goes through all the same.
        {Kind::House, 300'000, 10'000, 0, 0.1, 0.08, -20'000, 270'000, 0.08},
        {Kind::Apartment, 1'000'000, 100'000, 0, 0.3, 0.12, -100'000, 800'000, 0.06},
    };
    for (const Case& c : cases) {
        auto p = Built(c.kind, c.value, c.value / 10);
        // The list already holds a mortgage, so the checks can tell adding at the end from
        // replacing or reordering what was there.
        MortgageList mortgages{std::make_shared<Mortgage>(50'000, 0.07)};
        const auto earlier = mortgages.front();
        ScriptedRandom script({c.rateDraw});
        const std::string at = std::string(Name(c.kind)) + " worth " + std::to_string(c.value) +
                               " with " + std::to_string(c.money);
        EXPECT_DOUBLE_EQ(p->BuyProperty(c.prestige, mortgages, c.money, c.condition), c.cashLeft)
            << at;
        EXPECT_EQ(script.Remaining(), 0u) << at;
        ASSERT_NE(p->GetMortgage(), nullptr) << at;
        ASSERT_EQ(mortgages.size(), 2u) << at;
        EXPECT_EQ(mortgages.front(), earlier) << at;
        // Compares addresses, since property and list must share one record. With a copy, payments
        // made through the property would not show in the list.
        EXPECT_EQ(mortgages.back().get(), p->GetMortgage().get()) << at;
        EXPECT_DOUBLE_EQ(p->GetMortgagePrincipal(), c.principal) << at;
        EXPECT_NEAR(p->GetMortgageInterest(), c.rate, 1e-8) << at;

        // A month collected through the property is seen in the list.
        p->MortgagePayment();
        EXPECT_LT(mortgages.back()->GetPrincipal(), c.principal) << at;
        EXPECT_EQ(mortgages.back()->remainingMonths, 359) << at;
    }
}

TEST_F(PropertyTest, ApartmentMortgageCostsHalfTheRateOfAHouseAtTheSameDraw) {
    auto house = Built(Kind::House, 1'000'000);
    auto building = Built(Kind::Apartment, 1'000'000);
    MortgageList mortgages;
    // Both purchases get the same draw, one each, so the rates differ by the kind of property
    // alone.
    ScriptedRandom script({0.0731, 0.0731});
    house->BuyProperty(0, mortgages, 1'000'000, 0.5);
    building->BuyProperty(0, mortgages, 1'000'000, 0.5);
    EXPECT_DOUBLE_EQ(building->GetMortgageInterest(), house->GetMortgageInterest() / 2);
    EXPECT_EQ(mortgages.size(), 2u);
}

TEST_F(PropertyTest, LooseMortgagePurchaseNeedsOnlyTheDownPaymentAndJoinsNoList) {
    struct Case {
        Kind kind;
        double value;
        double money;
        double result;
        double principal;
        double rate;
    };
    // Here -1 means the cash is short of the down payment, unlike the purchase with a list, which
    // returns the negative balance. Cash equal to the down payment is enough and leaves 0.
    const Case cases[] = {
        {Kind::House, 300'000, 29'999.99, -1, 270'000, 0.05},
        {Kind::House, 300'000, 30'000, 0, 270'000, 0.05},
        {Kind::House, 300'000, 40'000, 10'000, 270'000, 0.05},
        {Kind::Apartment, 1'000'000, 199'999, -1, 800'000, 0.025},
        {Kind::Apartment, 1'000'000, 250'000, 50'000, 800'000, 0.025},
    };
    for (const Case& c : cases) {
        auto p = Built(c.kind, c.value, c.value / 10);
        ScriptedRandom script({0.05});
        const std::string at = std::string(Name(c.kind)) + " with " + std::to_string(c.money);
        EXPECT_DOUBLE_EQ(p->BuyProperty(c.money, 0.9), c.result) << at;
        EXPECT_EQ(script.Remaining(), 0u) << at;
        // Holds for the rows that return -1 as well: the mortgage is attached even then. Callers
        // must judge success by the result and not by the presence of a mortgage.
        ASSERT_NE(p->GetMortgage(), nullptr) << at;
        EXPECT_DOUBLE_EQ(p->GetMortgagePrincipal(), c.principal) << at;
        EXPECT_NEAR(p->GetMortgageInterest(), c.rate, 1e-8) << at;
    }
}

TEST_F(PropertyTest, OutrightPurchaseNeedsTheWholeValueAndOnlyAHouseLogsIt) {
    struct Case {
        Kind kind;
        double value;
        double money;
        double result;
    };
    // Having exactly the full value is enough and leaves 0, while a cent less gives -1.
    const Case cases[] = {
        {Kind::House, 312'345.75, 312'345.74, -1},        {Kind::House, 312'345.75, 312'345.75, 0},
        {Kind::House, 312'345.75, 400'000, 87'654.25},    {Kind::Apartment, 1'000'000, 999'999, -1},
        {Kind::Apartment, 1'000'000, 1'200'000, 200'000},
    };
    for (const Case& c : cases) {
        auto p = Built(c.kind, c.value, c.value / 10);
        // A new capture for each row keeps the message of an earlier house from counting towards a
        // later building.
        engine::LogCapture log;
        ScriptedRandom none({});
        const std::string at = std::string(Name(c.kind)) + " with " + std::to_string(c.money);
        EXPECT_DOUBLE_EQ(p->BuyProperty(c.money), c.result) << at;
        EXPECT_EQ(p->GetMortgage(), nullptr) << at;
        // A house logs its value even when the purchase is refused, as the first row shows.
        if (c.kind == Kind::House) {
            EXPECT_TRUE(log.Contains("Actual Value: 312345.75")) << at;
        } else {
            EXPECT_FALSE(log.Contains("Actual Value")) << at;
        }
    }
}

// ---- The mortgage on a property ----------------------------------------------------

TEST_F(PropertyTest, SettledMortgageReadsZeroAndIsLetGoAtTheNextCheck) {
    struct Case {
        const char* what;
        double principal;
        bool flaggedPaid;
    };
    const Case cases[] = {
        {"principal down to 0.1", 0.1, false},
        {"flagged paid", 5'000, true},
    };
    for (const Case& c : cases) {
        House h;
        // The test keeps its own pointer to the record, so it can still compare against it and
        // read the principal while the house holds it.
        auto record = std::make_shared<Mortgage>(c.principal, 0.05);
        record->paid = c.flaggedPaid;
        h.mortgage = record;
        // Before the check the figures already read 0, and nothing is collected.
        EXPECT_EQ(h.GetMortgagePayment(), 0) << c.what;
        EXPECT_EQ(h.GetMortgagePrincipal(), 0) << c.what;
        EXPECT_EQ(h.GetMortgageInterest(), 0) << c.what;
        EXPECT_EQ(h.MortgagePayment(), 0) << c.what;
        EXPECT_EQ(record->GetPrincipal(), c.principal) << c.what;
        // Reading the figures does not release the record. That is left to HasMortgage, which is
        // more than a plain query: it drops a settled mortgage as it answers.
        EXPECT_EQ(h.GetMortgage(), record) << c.what;

        EXPECT_FALSE(h.HasMortgage()) << c.what;
        EXPECT_EQ(h.GetMortgage(), nullptr) << c.what;
        EXPECT_EQ(h.GetMortgagePayment(), 0) << c.what;
        EXPECT_EQ(h.GetMortgagePrincipal(), 0) << c.what;
        EXPECT_EQ(h.GetMortgageInterest(), 0) << c.what;
        // Asking again with the mortgage gone must also answer false, so the check can be repeated
        // freely.
        EXPECT_FALSE(h.HasMortgage()) << c.what;
    }
}

TEST_F(PropertyTest, OpenMortgageIsKeptAndPaidThroughTheProperty) {
    Apartment a;
    EXPECT_FALSE(a.HasMortgage());
    EXPECT_EQ(a.GetMortgagePayment(), 0);

    a.mortgage = std::make_shared<Mortgage>(90'000, 0.05);
    EXPECT_TRUE(a.HasMortgage());
    ASSERT_NE(a.GetMortgage(), nullptr);
    EXPECT_EQ(a.GetMortgagePrincipal(), 90'000);
    EXPECT_EQ(a.GetMortgageInterest(), 0.05);
    EXPECT_NEAR(a.GetMortgagePayment(), 483.14, 0.005);
    EXPECT_NEAR(a.MortgagePayment(), 483.14, 0.005);
    // The first month's interest is 90,000 x 0.05 / 12 = 375. The other 108.14 of the payment
    // reduces the principal to 89,891.86.
    EXPECT_NEAR(a.GetMortgagePrincipal(), 89'891.86, 0.005);

    // Just above the line it is still open.
    a.mortgage = std::make_shared<Mortgage>(0.11, 0.05);
    // A principal of 0.1 counts as settled and 0.11 as open, so together with the settled case
    // this fixes the cut-off from both sides.
    EXPECT_TRUE(a.HasMortgage());
    EXPECT_EQ(a.GetMortgagePrincipal(), 0.11);
}

}  // namespace
}  // namespace velmor

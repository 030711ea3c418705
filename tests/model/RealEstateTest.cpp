/*
 * Checks how a property portfolio earns, is managed, merges, gains value and is bought into. Home
 * builds houses with fixed figures, which mostly go straight into usersHomes, so efficiency and
 * mortgages stay as the test sets them until a portfolio call changes them. Random effects come
 * from a ScriptedRandom that must be in scope while the code under test draws, with its values in
 * the order of the draws. Mortgages are shared pointers held by both a property and a mortgage
 * list, so several tests compare the pointers as well as the figures.
 */
#include "model/RealEstate.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Random.h"
#include "model/Apartment.h"
#include "model/House.h"
#include "model/Player.h"
#include "support/TestSeam.h"

namespace velmor {
namespace {

using engine::ScriptedRandom;

// A house with given figures and no draws: today's value and rent equal the base ones.
std::unique_ptr<House> Home(double yearlyRent, double value = 1'000'000,
                            std::shared_ptr<Mortgage> mortgage = nullptr, double weight = 0.05) {
    auto h = std::make_unique<House>();
    h->baseValue = h->actualValue = value;
    h->baseIncome = h->actualIncome = yearlyRent;
    // Rent as a share of the value, 120,000 / 1,000,000 = 0.12 for the usual home. The value must
    // not be zero, since the division has no guard.
    h->baseIncomeFactor = yearlyRent / value;
    h->managementCost = weight;
    h->mortgage = std::move(mortgage);
    return h;
}

class RealEstateTest : public ::testing::Test {
  protected:
    // Declared before the portfolio, so it is constructed first and destroyed last. Tests set its
    // inputs, such as the prestige levels, and read its counters.
    support::TestSeam seam;
    RealEstate portfolio;
};

TEST_F(RealEstateTest, MonthlyNetRentLessManagement) {
    const struct {
        const char* what;
        double rentBonus;
        bool office;
        int employees;
        float efficiency;
        // A yearly rent of 120,000 is 10,000 a month. Two employees cost 12,000, which leaves
        // -2,000. At half efficiency they cost 6,000, which leaves 4,000. The bonus multiplies the
        // rent: 10,000 × 1.2 = 12,000.
        double net;
    } cases[] = {
        {"fees at a thousandth without an office", 0, false, 0, 0.001f, 10'000 - 2'400 * 0.001},
        {"two salaries in full", 0, true, 2, 1.0f, -2'000},
        {"two salaries at half efficiency", 0, true, 2, 0.5f, 4'000},
        {"rent prestige 10 adds a fifth", 0.2, true, 0, 1.0f, 12'000},
        {"just above 0.95 charges in full", 0, true, 2, 0.96f, -2'000},
    };
    for (const auto& c : cases) {
        RealEstate r;
        r.usersHomes.push_back(Home(120'000));
        r.management.ownCompany = c.office;
        r.management.officeLevel = c.office ? 1 : 0;
        r.management.employees = c.employees;
        r.management.efficiency = c.efficiency;
        EXPECT_NEAR(r.CalculateIncome(c.rentBonus), c.net, 1e-6) << c.what;
    }
    // 0.95 as stored in single precision is still scaled.
    portfolio.usersHomes.push_back(Home(120'000));
    portfolio.management.ownCompany = true;
    portfolio.management.employees = 2;
    portfolio.management.efficiency = 0.95f;
    // The stored 0.95 is off by about 1.2e-8, which over 12,000 can move the result by about
    // 0.00014, so the tolerance is wider than the 1e-6 used above.
    EXPECT_NEAR(portfolio.CalculateIncome(0), 10'000 - 12'000 * 0.95, 1e-3);
}

TEST_F(RealEstateTest, RentPaysTheMortgageAndLetsASettledOneGo) {
    auto open = std::make_shared<Mortgage>(90'000.0, 0.05);
    auto settled = std::make_shared<Mortgage>(0.05, 0.05);  // 5 cents left: settled
    portfolio.usersHomes.push_back(Home(120'000, 1'000'000, open));
    portfolio.usersHomes.push_back(Home(60'000, 500'000, settled));
    portfolio.management.ownCompany = true;  // no salaries: the rents alone
    // The first month on 90,000 at 5% costs 375 of interest within a payment of 483.14, so 108.14
    // goes to the principal and 89,891.86 remains. The settled mortgage takes nothing from the
    // second home's 5,000.
    EXPECT_NEAR(portfolio.CalculateIncome(0), 10'000 - 483.14 + 5'000, 0.01);
    // CalculateIncome is more than a query: one call pays one instalment, so calling it again for
    // the same month would charge the mortgage twice.
    EXPECT_EQ(open->remainingMonths, 359);
    EXPECT_NEAR(open->GetPrincipal(), 89'891.86, 0.01);
    EXPECT_EQ(portfolio.usersHomes[1]->GetMortgage(), nullptr);
}

TEST_F(RealEstateTest, EfficiencyFollowsEmployeesAndTheWorkOfTheProperties) {
    const struct {
        int employees;
        int prestige;
        int houses;  // offered houses weigh 0.05 each
        // Forty houses weigh 2.0, which one employee just manages; eighty weigh 4.0, giving 2 / 4
        // = 0.5. Prestige 4 changes nothing, while 5 raises the capacity to 3, giving 0.75. With
        // no employees the result is 0.001 if there is work and 1 if there is none.
        float efficiency;
    } cases[] = {
        {1, 0, 40, 1.0f},  {1, 0, 80, 0.5f},  {1, 4, 80, 0.5f},
        {1, 5, 80, 0.75f}, {0, 0, 1, 0.001f}, {0, 0, 0, 1.0f},
    };
    for (const auto& c : cases) {
        seam.prestige.EffectivePropertyManagementPrestige = c.prestige;
        RealEstate r;
        r.management.officeLevel = 20;
        r.management.employees = c.employees;
        for (int i = 0; i < c.houses; ++i) {
            r.usersHomes.push_back(Home(10'000, 100'000, nullptr, static_cast<double>(0.05f)));
        }
        EXPECT_EQ(r.UpdateManagementEfficency(), c.efficiency)
            << c.employees << " employees, level " << c.prestige << ", " << c.houses << " houses";
    }
    // Employees and only small apartment buildings, which weigh nothing: fully efficient.
    auto small = std::make_unique<Apartment>();
    small->units = 16;
    portfolio.management.employees = 2;
    portfolio.Add(std::move(small));
    // Read straight after Add, with no call to UpdateManagementEfficency in between. A total
    // weight of zero must give 1 and not a division by zero.
    EXPECT_EQ(portfolio.management.efficiency, 1.0f);
}

TEST_F(RealEstateTest, TheOfficeAndItsEmployees) {
    PropertyManagement m;
    EXPECT_EQ(m.GetMaxEmployeeCount(), 0);
    // Without an office the limit is zero, so hiring has no effect, and firing must not take the
    // count below zero.
    m.HireEmployee();
    m.FireEmployee();
    EXPECT_EQ(m.employees, 0);

    // BuyOffice takes the cash at hand and returns what is left. One cent short, the whole sum
    // comes back and nothing is bought.
    EXPECT_EQ(m.BuyOffice(249'999.99), 249'999.99);
    EXPECT_FALSE(m.OwnsCompany());
    EXPECT_EQ(seam.noOfficeHidden, 0);
    EXPECT_EQ(m.BuyOffice(250'000), 0);
    EXPECT_TRUE(m.OwnsCompany());
    EXPECT_EQ(seam.noOfficeHidden, 1);
    EXPECT_EQ(m.GetMaxEmployeeCount(), 10);
    for (int i = 0; i < 12; ++i) {
        m.HireEmployee();
    }
    // Two of the twelve hires are refused at the first level's limit of ten.
    EXPECT_EQ(m.employees, 10);

    // The company's own upgrade takes exactly 250,000; the player asks for more.
    EXPECT_EQ(m.UpgradeOffice(250'000), 0);
    EXPECT_EQ(m.GetMaxEmployeeCount(), 15);
    Player user;
    user.money = 250'000;
    user.UpgradeOffice();
    // The player's check is strict: with exactly 250,000 the level stays at 0. One cent more pays
    // for the upgrade and leaves 0.01.
    EXPECT_EQ(user.realEstate->management.officeLevel, 0);
    user.money = 250'000.01;
    user.UpgradeOffice();
    EXPECT_EQ(user.realEstate->management.officeLevel, 1);
    EXPECT_NEAR(user.money, 0.01, 1e-9);
}

TEST_F(RealEstateTest, ConsolidationFoldsTheMortgageFreeHomesFromTheEleventhOn) {
    for (int i = 0; i < 10; ++i) {
        portfolio.usersHomes.push_back(Home(1'000, 10'000));
    }
    portfolio.ConsolidateHomes(0.5);  // ten: nothing happens, and nothing is drawn
    ASSERT_EQ(portfolio.Count(), 10);

    RealEstate r;
    for (int i = 0; i < 11; ++i) {
        // Three of the eleven homes carry no mortgage. The threshold counts all homes, not just
        // the free ones, so these three are enough to be merged.
        const bool free = i == 2 || i == 5 || i == 10;
        r.usersHomes.push_back(Home(1'000 + i, 10'000 + i,
                                    free ? nullptr : std::make_shared<Mortgage>(5'000.0, 0.05),
                                    0.05));
    }
    {
        ScriptedRandom noise({0.0});  // the merged house's value noise
        r.ConsolidateHomes(0.5);
    }
    // Eleven less the three folded homes, plus the merged one, which goes to the end.
    ASSERT_EQ(r.Count(), 9);
    for (int i = 0; i < 8; ++i) {
        EXPECT_NE(r.usersHomes[i]->GetMortgage(), nullptr) << i;
    }
    EXPECT_EQ(r.usersHomes[0]->baseValue, 10'000);
    EXPECT_EQ(r.usersHomes[2]->baseValue, 10'003);  // mortgaged homes keep their order
    const auto& merged = *r.usersHomes.back();
    // The merged house adds up its parts: 10,002 + 10,005 + 10,010 = 30,017 in value, 1,002 +
    // 1,005 + 1,010 = 3,017 in rent and 3 × 0.05 in weight.
    EXPECT_EQ(merged.baseValue, 30'017);
    EXPECT_EQ(merged.baseIncome, 3'017);
    EXPECT_NEAR(merged.managementCost, 0.15, 1e-12);
    EXPECT_EQ(merged.GetMortgage(), nullptr);

    // A mortgage paid off since joins last month's merged house in a new one.
    r.usersHomes[0]->mortgage->principle = 0.1;
    // Two more mortgaged homes bring the count from nine back to eleven; with ten or fewer nothing
    // would be folded. The first home, owing 0.1, then counts as free and merges with the earlier
    // merged house: 11 - 2 + 1 = 10.
    r.usersHomes.push_back(Home(500, 5'000, std::make_shared<Mortgage>(4'000.0, 0.05)));
    r.usersHomes.push_back(Home(500, 5'000, std::make_shared<Mortgage>(4'000.0, 0.05)));
    {
        ScriptedRandom noise({0.0});
        r.ConsolidateHomes(0.5);
    }
    ASSERT_EQ(r.Count(), 10);
    EXPECT_EQ(r.usersHomes.back()->baseValue, 30'017 + 10'000);
}

TEST_F(RealEstateTest, AnOpponentsPortfolioBecomesOneHouseWithOneMortgage) {
    MortgageList mortgages;
    for (int i = 0; i < 25; ++i) {
        portfolio.usersHomes.push_back(Home(1'000, 10'000));
    }
    portfolio.UberHome(mortgages, 0.5);
    // Twenty-five homes are left alone; the twenty-sixth, added below, sets off the merge.
    EXPECT_EQ(portfolio.Count(), 25);

    auto cheap = std::make_shared<Mortgage>(100'000.0, 0.04);
    auto dear = std::make_shared<Mortgage>(300'000.0, 0.08);
    mortgages = {cheap, dear};
    portfolio.usersHomes.push_back(Home(1'000, 10'000, cheap));
    portfolio.usersHomes[3]->mortgage = dear;
    {
        ScriptedRandom noise({0.0});
        portfolio.UberHome(mortgages, 0.5);
    }
    ASSERT_EQ(portfolio.Count(), 1);
    ASSERT_EQ(mortgages.size(), 1u);
    const auto& house = *portfolio.usersHomes[0];
    EXPECT_EQ(house.GetMortgage(), mortgages[0]);
    EXPECT_EQ(mortgages[0]->GetPrincipal(), 400'000);
    // The rate is weighted by principal: (100,000 × 0.04 + 300,000 × 0.08) / 400,000 = 0.07. A
    // plain average would give 0.06.
    EXPECT_NEAR(mortgages[0]->GetInterestRate(), 0.07, 1e-12);
    EXPECT_EQ(mortgages[0]->remainingMonths, 360);
    EXPECT_EQ(house.baseValue, 26 * 10'000);
    EXPECT_EQ(house.baseIncome, 26 * 1'000);
    // Unlike ConsolidateHomes, which adds up the weights, this merge leaves a house that needs no
    // management.
    EXPECT_EQ(house.managementCost, 0);
}

TEST_F(RealEstateTest, AMergeWithNothingOwedHasARateOfZero) {
    MortgageList mortgages;
    for (int i = 0; i < 26; ++i) {
        portfolio.usersHomes.push_back(Home(1'000, 10'000));
    }
    ScriptedRandom noise({0.0});
    portfolio.UberHome(mortgages, 0.5);
    // A mortgage is entered even when nothing is owed. Weighting by a total principal of zero
    // would be 0 / 0, so the rate has to be set to zero for the payment to stay a number.
    ASSERT_EQ(mortgages.size(), 1u);
    EXPECT_EQ(mortgages[0]->GetInterestRate(), 0);
    EXPECT_EQ(mortgages[0]->GetPayment(), 0);
    EXPECT_TRUE(mortgages[0]->IsPaid());
}

TEST_F(RealEstateTest, OffersAreRevaluedAfterEmptyEntriesAreDropped) {
    PropertyList offers;
    offers.push_back(Home(10'000, 100'000));
    offers.push_back(nullptr);
    offers.push_back(Home(20'000, 200'000));
    ScriptedRandom draws({0.002, 0.0, 0.002, 0.0});  // appreciation and value noise, each
    RealEstate::Appreciation(offers, 0.5);
    // Two draws for each of the two real offers: the null entry must go before the revaluation and
    // use up none.
    EXPECT_EQ(draws.Remaining(), 0u);
    ASSERT_EQ(offers.size(), 2u);
    // The offers see the full condition: 100,000 × 0.002 × 0.5.
    EXPECT_NEAR(offers[0]->baseValue, 100'100, 1e-3);
    EXPECT_NEAR(offers[1]->baseValue, 200'200, 1e-3);
    EXPECT_EQ(offers[0]->actualValue, offers[0]->baseValue);
    // The lists are refreshed once per call, not once per offer.
    EXPECT_EQ(seam.refreshLists, 1);
}

TEST_F(RealEstateTest, OwnedPropertiesAppreciateAtHalfTheCondition) {
    portfolio.usersHomes.push_back(Home(100'000, 1'000'000));
    ScriptedRandom draws({0.002, 0.0});
    portfolio.Appreciation(0, 0.5);
    // 1,000,000 × 0.002 × 0.25 = 500, half the gain an offer would see. The rent grows by the same
    // 0.05%, from 100,000 to 100,050.
    EXPECT_NEAR(portfolio.usersHomes[0]->baseValue, 1'000'500, 1e-3);
    EXPECT_NEAR(portfolio.usersHomes[0]->baseIncome, 100'050, 1e-3);
}

TEST_F(RealEstateTest, APlayerBuysOnAMortgageSharedWithTheProperty) {
    seam.marketCondition = 0.9;
    Player user;
    user.money = 30'000;
    auto house = Home(24'000, 300'000);
    EXPECT_TRUE(user.CanBuyHouse(*house, 0.5));  // exactly a tenth
    user.money = 29'999.99;
    EXPECT_FALSE(user.CanBuyHouse(*house, 0.5));
    user.money = 40'000;
    EXPECT_FALSE(user.CanBuyApartment(*house, 0.5));  // a fifth would be 60,000

    ScriptedRandom rate({0.04});
    // The move below empties house, so a plain pointer is kept to recognise the property. It stays
    // valid because the portfolio then owns that same object.
    AbstractClasses::Property* bought = house.get();
    user.BuyProperty(std::move(house), 0.9);
    EXPECT_NEAR(user.money, 10'000, 1e-9);
    ASSERT_EQ(user.mortgages.size(), 1u);
    // List and property share one mortgage object, so an instalment paid out of the rent also
    // lowers what the player owes.
    EXPECT_EQ(user.mortgages[0], bought->GetMortgage());
    EXPECT_EQ(user.mortgages[0]->GetPrincipal(), 270'000);
    ASSERT_EQ(user.realEstate->Count(), 1);
    EXPECT_EQ(user.realEstate->usersHomes[0].get(), bought);
    // The first property without employees puts the efficiency at a thousandth.
    EXPECT_EQ(user.realEstate->management.efficiency, 0.001f);

    user.CalcDebt();
    // The mortgage is counted once although two places hold it: 270,000, not 540,000.
    EXPECT_EQ(user.GetDebt(), 270'000);
}

}  // namespace
}  // namespace velmor

// A game's calendar: a new game with January's month start done, the day step and the
// order of the year's, month's, 7th's and 14th's work, the market condition's monthly
// walk, the user's wealth tier, the real-estate offers and the user's purchases.
#include "model/Game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "model/Apartment.h"
#include "model/House.h"
#include "support/GameDump.h"
#include "support/PinnedDraws.h"
#include "support/RecordingSeam.h"

namespace velmor {
namespace {

using engine::Date;
using engine::ScriptedRandom;
using support::PinnedDraws;
using Calls = std::vector<std::string>;

class GameCalendar : public ::testing::Test {
  protected:
    // A game built on the real source from a seed.
    static std::unique_ptr<Game> Seeded(int difficulty, int opponents, unsigned seed = 7) {
        engine::Random::Seed(seed);
        return std::make_unique<Game>(difficulty, opponents);
    }

    static std::size_t Count(const Calls& calls, const std::string& call) {
        return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), call));
    }

    support::RecordingSeam seam;
    engine::LogCapture log;
};

TEST_F(GameCalendar, ANewGameHasJanuarysMonthStartDone) {
    for (unsigned seed = 1; seed <= 5; ++seed) {
        seam.Forget();
        const auto game = Seeded(2, 15, seed);
        SCOPED_TRACE("seed " + std::to_string(seed));
        EXPECT_EQ(game->GetDate(), Date(2018, 1, 1));
        EXPECT_GE(game->availableHouses.size(), 5u);
        EXPECT_LE(game->availableHouses.size(), 14u);
        EXPECT_GE(game->availableApartments.size(), 5u);
        EXPECT_LE(game->availableApartments.size(), 14u);
        // One step of the first year's range from 0.5.
        EXPECT_NEAR(game->GetMarketCondition(), 0.51, 0.02 + 1e-7);
        EXPECT_EQ(game->AIs.size(), 15u);
        EXPECT_EQ(game->names.size(), 60u);
        EXPECT_TRUE(game->EliminatedPlayers.empty());
        EXPECT_EQ(game->rngDays, 0);
        EXPECT_EQ(game->daysThisMonth, 31);
        EXPECT_EQ(game->RealEstateCheckpoint, 0);
        EXPECT_EQ(game->marketMaxConditionMonths, 0);
        EXPECT_FALSE(game->initialized);
        // The offers are listed, then one month of revenue boost is used up.
        EXPECT_EQ(seam.calls, (Calls{"RefreshList", "UpdateRevenueBoostText"}));
    }
}

TEST_F(GameCalendar, TheFirstMonthStartDrawsFromTheFirstYearsRanges) {
    // Every draw at the low end, then every draw at the high end: the first month adds
    // 5 or 14 offers of each kind and moves the condition by -0.01 or +0.03.
    const struct {
        PinnedDraws::Rest rest;
        std::size_t offers;
        double condition;
    } cases[] = {
        {PinnedDraws::Rest::Lowest, 5, 0.49},
        {PinnedDraws::Rest::Highest, 14, 0.53},
    };
    for (const auto& c : cases) {
        PinnedDraws ends(c.rest);
        const Game game(1, 10);
        EXPECT_EQ(game.availableHouses.size(), c.offers);
        EXPECT_EQ(game.availableApartments.size(), c.offers);
        EXPECT_NEAR(game.marketCondition, c.condition, 1e-7);
    }
}

// Every opponent holds shares and has a distinct amount of cash (the first the poorest);
// the user is far richer than all of them and owns eleven homes outright; nothing is
// owed, no event is near, and the market is low enough that an opponent who may invest
// buys a house.
void Prepare(Game& game) {
    for (std::size_t i = 0; i < game.AIs.size(); ++i) {
        Player& p = game.AIs[i];
        p.money = 200'000 + 1'000 * static_cast<double>(i);
        p.stocks[0] = 1'000;
        game.businesses.BusinessAt(0).availableStocks -= 1'000;
        p.debt = -1;
    }
    game.user.money = 1e9;
    game.user.debt = -1;
    // Eleven homes without a mortgage: enough for the user's homes to be merged.
    for (int i = 0; i < 11; ++i) {
        auto home = std::make_unique<House>();
        home->baseValue = home->actualValue = 100'000;
        game.user.realEstate->Add(std::move(home));
    }
    game.marketCondition = 0.3;
    game.marketMaxConditionMonths = 0;
    game.RealEstateCheckpoint = 0;
    game.rngDays = 0;
}

TEST_F(GameCalendar, EachDayRunsItsOwnWorkInOrder) {
    const struct {
        Date from;
        Calls calls;
        bool eliminates;
        bool opponentsPaid;
        bool opponentsInvest;
        bool userHomesMerged;
    } days[] = {
        // New Year's Day: the elimination and the save, then the month start; neither the
        // 7th's nor the 14th's work.
        {Date(2018, 12, 31),
         {"Eliminated", "ShowElimination", "SaveGame", "RefreshList", "UpdateRevenueBoostText"},
         true,
         false,
         false,
         false},
        // Any other 1st: only the month start.
        {Date(2019, 1, 31), {"RefreshList", "UpdateRevenueBoostText"}, false, false, false, false},
        // The 7th: the opponents' income and the user's homes merged.
        {Date(2019, 3, 6), {}, false, true, false, true},
        // The 14th: the opponents invest.
        {Date(2019, 3, 13), {}, false, false, true, false},
        {Date(2019, 3, 20), {}, false, false, false, false},
    };
    for (const auto& d : days) {
        SCOPED_TRACE("from " + d.from.ShortText());
        seam.gamesPlayed = 4;
        const auto game = Seeded(2, 5);
        game->date = d.from;
        Prepare(*game);
        std::vector<double> money;
        for (const Player& p : game->AIs) {
            money.push_back(p.money);
        }
        seam.Forget();
        const engine::LogCapture day;

        game->CallNewDay();

        EXPECT_EQ(game->GetDate(), d.from.AddDays(1));
        EXPECT_EQ(seam.calls, d.calls);
        // The first opponent is the poorest participant.
        const std::size_t gone = d.eliminates ? 1 : 0;
        ASSERT_EQ(game->EliminatedPlayers.size(), gone);
        ASSERT_EQ(game->AIs.size(), 5 - gone);
        for (std::size_t i = 0; i < game->AIs.size(); ++i) {
            const Player& p = game->AIs[i];
            EXPECT_EQ(p.money != money[i + gone], d.opponentsPaid || d.opponentsInvest) << p.name;
            EXPECT_EQ(p.realEstate->Count(), d.opponentsInvest ? 1 : 0) << p.name;
            EXPECT_EQ(day.Contains("Buying for:" + p.name), d.opponentsInvest) << p.name;
            // Debts are recomputed after the day's work: a house bought on the 14th is
            // owed for at once.
            EXPECT_EQ(p.GetDebt() > 0, d.opponentsInvest) << p.name;
            EXPECT_GE(p.GetDebt(), 0) << p.name;
        }
        EXPECT_EQ(game->GetDebt(), 0);
        EXPECT_EQ(game->user.realEstate->Count(), d.userHomesMerged ? 1 : 11);
        // The event countdown runs last, every day.
        EXPECT_EQ(game->rngDays, 1);
    }
}

TEST_F(GameCalendar, TheMarketConditionWalksFromTheChosenRange) {
    // Each case scripts the draws of the walk; a step drawn from another range than the
    // one the rules choose does not accept its scripted end and stops the test program.
    const struct {
        const char* name;
        int year;
        double condition;
        int boomMonths;
        std::vector<double> draws;
        double after;
        int boomAfter;
    } cases[] = {
        {"the first year climbs at most 0.03", 2018, 0.5, 3, {0.03}, 0.53, 3},
        {"the first year falls at most 0.01, below 0.5", 2018, 0.5, 3, {-0.01}, 0.49, 0},
        {"exactly 0.9 neither counts nor resets", 2018, 0.9, 5, {0.0}, 0.9, 5},
        {"above 0.9 counts", 2018, 0.9, 5, {0.001}, 0.901, 6},
        {"exactly 0.5 keeps the count", 2018, 0.5, 5, {0.0}, 0.5, 5},
        {"0.49 resets", 2018, 0.49, 5, {0.0}, 0.49, 0},
        {"a calm market climbs at most 0.033", 2019, 0.5, 0, {0.97, 0.033}, 0.533, 0},
        {"a calm market falls at most 0.01", 2019, 0.66, 2, {0.0, -0.01}, 0.65, 2},
        {"a crash that lands at -0.2 leaves 0", 2019, 0.5, 4, {0.98, -0.7}, 0.0, 0},
        {"the mildest crash", 2019, 0.5, 4, {1.0, -0.01}, 0.49, 0},
        {"0.67 is a high market", 2019, 0.67, 10, {0.974, 0.5, 0.02}, 0.69, 10},
        {"a high market falls at most 0.005", 2019, 0.7, 0, {0.0, 0.0, -0.005}, 0.695, 0},
        {"1.02 leaves 1 and counts", 2019, 1.0, 19, {0.5, 0.9, 0.02}, 1.0, 20},
        {"a long boom collapses to 0", 2019, 0.95, 20, {0.5, 1.0, 0.51, -1.0}, 0.0, 0},
        {"a long boom collapses at least 0.4", 2019, 0.95, 20, {0.5, 1.0, 0.51, -0.4}, 0.55, 20},
        {"a long boom spared by w = 0.5", 2019, 0.95, 20, {0.5, 1.0, 0.5, -0.005}, 0.945, 21},
        {"v times the boom at 18 draws no w", 2019, 0.95, 20, {0.5, 0.9, 0.02}, 0.97, 21},
        {"a high market's fall", 2019, 0.9, 3, {0.975, 0.66, -0.05}, 0.85, 3},
        {"a high market's fall at most 0.3", 2019, 0.9, 3, {0.975, 0.66, -0.3}, 0.6, 3},
        {"a high market's steep fall", 2019, 0.9, 3, {1.0, 0.67, -0.8}, 0.1, 0},
        {"a high market's steep fall at least 0.2", 2019, 0.9, 3, {1.0, 0.67, -0.2}, 0.7, 3},
    };
    const auto game = Seeded(0, 2);
    for (const auto& c : cases) {
        game->date = Date(c.year, 3, 1);
        game->marketCondition = c.condition;
        game->marketMaxConditionMonths = c.boomMonths;
        ScriptedRandom script({});
        for (double d : c.draws) {
            script.Add({d});
        }
        game->UpdateMarketConditions();
        EXPECT_EQ(script.Remaining(), 0u) << c.name;
        EXPECT_NEAR(game->marketCondition, c.after, 1e-7) << c.name;
        EXPECT_GE(game->marketCondition, 0.0) << c.name;
        EXPECT_LE(game->marketCondition, 1.0) << c.name;
        EXPECT_EQ(game->marketMaxConditionMonths, c.boomAfter) << c.name;
    }
}

TEST_F(GameCalendar, TheWealthTierFollowsTheUsersWorth) {
    // The user's worth month after month, and the tier each month leaves.
    const struct {
        double worth;
        double tier;
    } months[] = {
        {300'000'000, 3},     {100'000'000, 2},  // falling, the tier follows
        {5'000'000, 2},                          // below 10,000,000 it keeps its last value
        {10'000'000, 2},      {10'000'001, 1},      {50'000'000, 1},     {50'000'001, 2},
        {250'000'000, 2},     {250'000'001, 3},     {500'000'000, 3},    {500'000'001, 4},
        {1'000'000'000, 4},   {1'000'000'001, 5},   {25'000'000'000, 5}, {25'000'000'001, 6},
        {500'000'000'000, 6}, {500'000'000'001, 7}, {-1'000'000, 7},
    };
    const auto game = Seeded(2, 3);
    for (const auto& m : months) {
        game->user.worth = m.worth;
        game->UpdateCheckpoint();
        EXPECT_EQ(game->RealEstateCheckpoint, m.tier) << "worth " << m.worth;
    }
}

void Fill(PropertyList& offers, std::size_t count, bool houses) {
    offers.clear();
    for (std::size_t i = 0; i < count; ++i) {
        if (houses) {
            offers.push_back(std::make_unique<House>());
        } else {
            offers.push_back(std::make_unique<Apartment>());
        }
    }
}

TEST_F(GameCalendar, FewOffersGetManyMoreAndPlentyGetNone) {
    const struct {
        std::size_t houses, apartments;
        std::size_t houseLeast, houseMost;
        std::size_t apartmentLeast, apartmentMost;
    } cases[] = {
        {0, 0, 5, 14, 5, 14},   {19, 20, 5, 14, 2, 6},  {20, 19, 2, 6, 5, 14},
        {149, 150, 2, 6, 0, 0}, {150, 149, 0, 0, 2, 6}, {200, 0, 0, 0, 5, 14},
    };
    const auto game = Seeded(0, 2);
    for (const auto& c : cases) {
        for (auto rest : {PinnedDraws::Rest::Lowest, PinnedDraws::Rest::Highest,
                          PinnedDraws::Rest::Generator}) {
            SCOPED_TRACE(::testing::Message()
                         << c.houses << " houses and " << c.apartments
                         << " apartments on offer, draws " << static_cast<int>(rest));
            Fill(game->availableHouses, c.houses, true);
            Fill(game->availableApartments, c.apartments, false);
            PinnedDraws draws(rest);
            seam.Forget();
            game->UpdateAvailableRealEstate();
            const std::size_t houses = game->availableHouses.size() - c.houses;
            const std::size_t apartments = game->availableApartments.size() - c.apartments;
            if (rest == PinnedDraws::Rest::Lowest) {
                EXPECT_EQ(houses, c.houseLeast);
                EXPECT_EQ(apartments, c.apartmentLeast);
            } else if (rest == PinnedDraws::Rest::Highest) {
                EXPECT_EQ(houses, c.houseMost);
                EXPECT_EQ(apartments, c.apartmentMost);
            } else {
                EXPECT_GE(houses, c.houseLeast);
                EXPECT_LE(houses, c.houseMost);
                EXPECT_GE(apartments, c.apartmentLeast);
                EXPECT_LE(apartments, c.apartmentMost);
            }
            EXPECT_EQ(seam.calls, Calls{"RefreshList"});
        }
    }
}

TEST_F(GameCalendar, OnlyHouseOffersAreRevaluedAndEmptyOnesDropped) {
    const auto game = Seeded(0, 2);
    game->availableHouses.push_back(nullptr);
    const auto& house = *game->availableHouses.front();
    const auto& apartment = *game->availableApartments.front();
    const std::size_t houses = game->availableHouses.size();
    const double houseBase = house.GetBaseValue();
    const double apartmentBase = apartment.GetBaseValue();
    const double apartmentValue = apartment.GetActualValue();
    // Every draw at its top: a house offer gains value this month.
    PinnedDraws highest(PinnedDraws::Rest::Highest);
    game->UpdateAvailableRealEstate();
    EXPECT_GT(house.GetBaseValue(), houseBase);
    EXPECT_EQ(apartment.GetBaseValue(), apartmentBase);
    EXPECT_EQ(apartment.GetActualValue(), apartmentValue);
    EXPECT_TRUE(std::none_of(game->availableHouses.begin(), game->availableHouses.end(),
                             [](const auto& offer) { return offer == nullptr; }));
    // Fewer than 20 on offer: 14 new ones at the top of the draw.
    EXPECT_EQ(game->availableHouses.size(), houses - 1 + 14);
}

TEST_F(GameCalendar, AnOfferLeavesTheListOnlyWhenTheUserBuysIt) {
    // A house needs a tenth of its value in cash, an apartment building a fifth.
    const struct {
        bool house;
        double money;
        bool bought;
    } cases[] = {
        {true, 100'000, true},
        {true, 99'999, false},
        {false, 200'000, true},
        {false, 199'999, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << (c.house ? "house" : "apartment") << " with " << c.money << " in cash");
        const auto game = Seeded(0, 2);
        PropertyList& offers = c.house ? game->availableHouses : game->availableApartments;
        Fill(offers, 3, c.house);
        std::vector<const AbstractClasses::Property*> listed;
        for (const auto& offer : offers) {
            offer->actualValue = 1'000'000;
            listed.push_back(offer.get());
        }
        game->user.money = c.money;

        if (c.house) {
            game->BuyHouse(1);
        } else {
            game->BuyApartment(1);
        }

        std::vector<const AbstractClasses::Property*> left;
        for (const auto& offer : offers) {
            left.push_back(offer.get());
        }
        if (c.bought) {
            EXPECT_EQ(left, (std::vector{listed[0], listed[2]}));
            ASSERT_EQ(game->user.realEstate->Count(), 1);
            EXPECT_EQ(game->user.realEstate->usersHomes.back().get(), listed[1]);
            EXPECT_EQ(game->GetMortgageCount(), 1);
            EXPECT_DOUBLE_EQ(game->user.money, 0.0);
        } else {
            EXPECT_EQ(left, listed);
            EXPECT_EQ(game->user.realEstate->Count(), 0);
            EXPECT_EQ(game->GetMortgageCount(), 0);
            EXPECT_EQ(game->user.money, c.money);
        }
    }
}

TEST_F(GameCalendar, ABuyLogsARefusalAndAlwaysRefundsSharesBeyondTheCompany) {
    constexpr auto kAll = static_cast<std::int64_t>(Business::kShareCount);
    constexpr int kCompany = 7;
    // The quotes of the three price checks: what the cash buys, the purchase itself and
    // the refund. At a condition of 0.5 a draw of 0 quotes the bare price.
    const struct {
        const char* name;
        double buyable, purchase;
        std::int64_t quantity;
        bool refused;
        std::int64_t bought;
    } cases[] = {
        // Dearer at the second quote than at the first: the market refuses.
        {"refused", -0.025, 0.025, 5'000, true, 0},
        {"bought", 0.0, 0.0, 10, false, 10},
    };
    for (const auto& c : cases) {
        const auto game = Seeded(0, 2);
        game->businesses.NewDay(0.5);
        Business& company = game->businesses.BusinessAt(kCompany);
        const double price = company.stockPrice;
        ASSERT_GT(price, 0);
        game->user.money = 1'000 * price;
        game->user.stocks[kCompany] = kAll + 100;
        const engine::LogCapture lines;
        ScriptedRandom script({c.buyable, c.purchase, 0.0});

        game->BuyStocks(c.quantity, kCompany);

        EXPECT_EQ(script.Remaining(), 0u) << c.name;
        EXPECT_EQ(lines.Contains("failed"), c.refused) << c.name;
        EXPECT_EQ(game->user.stocks[kCompany], kAll) << c.name;
        EXPECT_EQ(company.availableStocks, Business::kShareCount - static_cast<double>(c.bought))
            << c.name;
        // The shares beyond the company's count come back at the bare price.
        const double refunded = static_cast<double>(100 + c.bought) * price;
        const double paid = static_cast<double>(c.bought) * price;
        EXPECT_DOUBLE_EQ(game->user.money, 1'000 * price - paid + refunded) << c.name;
    }
}

TEST_F(GameCalendar, TheLastDayOfTheCalendarIsTheLastOnePlayed) {
    const auto game = Seeded(-1, 3);
    // The day before the last is played as any other, and ends on the last.
    game->date = Date(9999, 12, 30);
    EXPECT_FALSE(game->AtCalendarEnd());
    game->CallNewDay();
    ASSERT_EQ(game->GetDate(), Date(9999, 12, 31));
    EXPECT_EQ(game->rngDays, 1);
    EXPECT_TRUE(game->AtCalendarEnd());

    // From there no day is played: no New Year of 10000 with its save, no day's work and
    // no draw; the game stays exactly as it is.
    seam.Forget();
    const std::string before = support::GameDump(*game);
    const auto draws = engine::Random::GetState();
    for (int day = 0; day < 3; ++day) {
        game->CallNewDay();
    }
    EXPECT_EQ(game->GetDate(), Date(9999, 12, 31));
    EXPECT_EQ(seam.calls, Calls{});
    EXPECT_EQ(engine::Random::GetState(), draws);
    EXPECT_EQ(support::GameDump(*game), before);
}

}  // namespace
}  // namespace velmor

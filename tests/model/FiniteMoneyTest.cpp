// Whatever the players do, in whatever market, no money figure turns into infinity or
// "not a number": a single one would spread through net worth into every later month.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "model/ArithmeticError.h"
#include "model/Businesses.h"
#include "model/Game.h"
#include "model/Player.h"
#include "support/TestSeam.h"

namespace velmor {
namespace {

// Picks the players' moves; separate from the game's own random source.
class Moves {
  public:
    explicit Moves(unsigned seed) : engine_(seed) {}
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(engine_); }
    double Real(double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(engine_);
    }
    // Share counts a screen or an opponent might ask for, odd ones included.
    std::int64_t Quantity() {
        const std::int64_t choices[] = {-5'000,        -1, 0, 1, 7, 1'000, 250'000, 10'000'000'000,
                                        20'000'000'000};
        return choices[Pick(std::size(choices))];
    }
    // Market conditions, with the ends and the neutral point among them.
    double Condition() {
        const double choices[] = {0.0, 0.5, 1.0, Real(0, 1)};
        return choices[Pick(std::size(choices))];
    }

  private:
    std::mt19937 engine_;
};

void ExpectFinite(double value, const std::string& what, std::vector<std::string>& faults) {
    if (!std::isfinite(value)) {
        std::ostringstream out;
        out << what << " = " << value;
        faults.push_back(out.str());
    }
}

void CheckPlayer(const Player& p, std::vector<std::string>& faults) {
    ExpectFinite(p.money, p.name + " money", faults);
    ExpectFinite(p.worth, p.name + " worth", faults);
    auto check = [&](const Mortgage& m, const std::string& what) {
        ExpectFinite(m.principle, what + " principal", faults);
        ExpectFinite(m.interestRate, what + " rate", faults);
        ExpectFinite(m.payments, what + " payment", faults);
        ExpectFinite(m.principlePayments, what + " principal part", faults);
    };
    if (p.loan) {
        check(*p.loan, p.name + " loan");
    }
    for (const auto& m : p.mortgages) {
        if (m) {
            check(*m, p.name + " mortgage");
        }
    }
    for (const auto& home : p.realEstate->usersHomes) {
        ExpectFinite(home->baseValue, p.name + " property base value", faults);
        ExpectFinite(home->actualValue, p.name + " property value", faults);
        ExpectFinite(home->actualIncome, p.name + " property rent", faults);
    }
}

void CheckMarket(const Businesses& market, std::vector<std::string>& faults) {
    for (int i = 0; i < 25; ++i) {
        const Business& b = market.BusinessAt(i);
        ExpectFinite(b.stockPrice, b.name + " price", faults);
        ExpectFinite(b.brandValue, b.name + " brand", faults);
        ExpectFinite(b.percentage, b.name + " share", faults);
        ExpectFinite(b.availableStocks, b.name + " pool", faults);
    }
    for (int i = 0; i < 5; ++i) {
        ExpectFinite(market.GetIndustry(i)->baseValue, "industry base value", faults);
        ExpectFinite(market.GetIndustry(i)->totalValue, "industry value", faults);
    }
}

// One participant's move of the day, any of the operations on shares, loans and debt.
void Move(Player& p, Businesses& market, Moves& moves, const support::TestSeam& seam) {
    const int index = moves.Pick(25);
    switch (moves.Pick(12)) {
        case 0:
            try {
                p.BuyStocks(moves.Quantity(), index, market);
            } catch (const ArithmeticError&) {
                // the second quote was dearer: the purchase is refused
            }
            p.ReimberseStocks(index, market);
            break;
        case 1:
            p.BuyMaxStocks(index, market);
            break;
        case 2:
            p.SellStocks(moves.Quantity(), index, market);
            break;
        case 3:
            p.SellAllStocks(market);
            break;
        case 4:
            if (p.CanGetLoan()) {
                const double limits[] = {0.0, p.CanGetLoanAmount(), moves.Real(0, 1e6)};
                p.GetLoan(limits[moves.Pick(3)], seam.marketCondition);
            }
            break;
        case 5:
            p.MonthlyLoanPayment();
            break;
        case 6:
            p.PayMortgagesAll();
            break;
        case 7: {
            // A property mortgage as a purchase would make one, down 10 % or 20 %.
            const double down = moves.Pick(2) == 0 ? 10 : 20;
            p.mortgages.push_back(std::make_shared<Mortgage>(moves.Pick(20), moves.Real(0, 3e6),
                                                             seam.marketCondition, down));
            break;
        }
        case 8:
            for (const auto& m : p.mortgages) {
                if (m && !m->IsPaid()) {
                    p.money -= m->Payment();
                }
            }
            break;
        case 9: {
            // An owner's spending settings, sums above 1 included.
            Business& b = market.BusinessAt(index);
            b.SetMarketingPercentage(moves.Real(0, 1));
            b.SetCompetitionPercentage(moves.Real(0, 1));
            b.SetProductSalesPercentage(moves.Real(0, 1));
            break;
        }
        case 10:
            p.money = -moves.Real(0, 1e6);  // deep in the red after a bad month
            break;
        default:
            p.NetWorth(market);
            p.UpdateNetWorthHistorical();
    }
}

TEST(FiniteMoney, NoOperationMakesMoneyInfiniteOrNotANumber) {
    engine::LogCapture quiet;  // "paid" and "wtff" lines are expected here
    for (unsigned seed = 1; seed <= 24; ++seed) {
        engine::Random::Seed(seed);
        Moves moves(seed);
        support::TestSeam seam;
        seam.gamesPlayed = static_cast<int>(seed % 6);
        seam.prestige.LowerInterestRatePrestige = moves.Pick(20);
        seam.bonusRevenueMonthsRemaining = moves.Pick(2);
        seam.revenuePecentageModifier = 0.666 + moves.Real(0, 0.6);

        Businesses market;
        std::vector<Player> players;
        players.emplace_back();
        for (const char* name : {"Cash Hoardwell", "Marisol", "Jake"}) {
            players.emplace_back(name, moves.Pick(6) - 1);
        }
        std::vector<std::string> faults;
        // Some moves come before the first day, while every price is still 0.
        for (int day = -3; day < 400 && faults.empty(); ++day) {
            seam.marketCondition = moves.Condition();
            if (day >= 0) {
                market.NewDay(seam.marketCondition);
            }
            if (day % 30 == 0) {
                players[0].BusinessIncome(market);
                players[0].RealEstateIncome(seam.marketCondition);
                players[0].MonthlyLoanPayment();
                market.NewMonth(seam.marketCondition);
                for (std::size_t i = 1; i < players.size(); ++i) {
                    players[i].AIRealEstateIncome(seam.marketCondition);
                    players[i].AIBusinessIncome(market);
                }
            }
            for (Player& p : players) {
                Move(p, market, moves, seam);
                p.CalcDebt();
                CheckPlayer(p, faults);
            }
            CheckMarket(market, faults);
        }
        EXPECT_TRUE(faults.empty()) << "seed " << seed << ": " << faults.front();
    }
}

}  // namespace
}  // namespace velmor

namespace velmor {
namespace {

TEST(FiniteMoney, ADebtBeyondAWholeDollarCountStaysAtTheLargestCount) {
    // The richest opponents of a long game owe fortunes a 64-bit count cannot hold.
    Player rich("Cash Hoardwell", 4);
    rich.mortgages.push_back(std::make_shared<Mortgage>(6e18, 0.05));
    rich.mortgages.push_back(std::make_shared<Mortgage>(6e18, 0.05));
    rich.CalcDebt();
    EXPECT_EQ(rich.GetDebt(), std::numeric_limits<std::int64_t>::max());
    rich.mortgages = {std::make_shared<Mortgage>(1e30, 0.05)};
    rich.CalcDebt();
    EXPECT_EQ(rich.GetDebt(), std::numeric_limits<std::int64_t>::max());
    EXPECT_TRUE(std::isfinite(rich.NetWorth(Businesses())));
}

TEST(FiniteMoney, FortunesAsLargeAsAFigureHoldsStayFinite) {
    // Where a sandbox game of thousands of years takes them: opponents whose houses on
    // mortgages have made them rich beyond measure, and industries that have grown by a
    // share of themselves every month.
    constexpr double kVast = 1e307;
    const struct {
        const char* name;
        bool opponents;
        bool industries;
    } cases[] = {
        {"vast opponents", true, false},
        {"vast industries", false, true},
    };
    for (const auto& c : cases) {
        engine::LogCapture quiet;
        engine::Random::Seed(11);
        const support::TestSeam seam;
        Game game(-1, 2);
        for (Player& p : game.AIs) {
            p.money = c.opponents ? kVast : p.money;
        }
        for (int i = 0; i < 5; ++i) {
            Industry& industry = *game.businesses.GetIndustry(i);
            industry.baseValue = c.industries ? kVast : industry.baseValue;
        }
        std::vector<std::string> faults;
        for (int day = 0; day < 40 * 365 && faults.empty(); ++day) {
            game.CallNewDay();
            // The net worths as the display works them out after every day.
            game.UserNetWorth();
            game.CalcAINetWorth();
            CheckPlayer(game.user, faults);
            for (const Player& p : game.AIs) {
                CheckPlayer(p, faults);
            }
            CheckMarket(game.businesses, faults);
        }
        EXPECT_TRUE(faults.empty())
            << c.name << " on " << game.GetDate().ShortText() << ": " << faults.front();
        for (int i = 0; i < 5; ++i) {
            EXPECT_LE(game.businesses.GetIndustry(i)->baseValue, Industry::kMostValue) << c.name;
        }
    }
}

}  // namespace
}  // namespace velmor

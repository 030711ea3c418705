// Debts: the mortgage record with its rates, level payments and pay-offs, and the player's
// bank loan, monthly loan payment and the pay-everything-off button.
#include "model/Mortgage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "model/Player.h"
#include "support/TestSeam.h"

namespace velmor {
namespace {

// Expected amounts are written rounded to the cent, so half a cent of tolerance accepts the values
// that round to the written figure.
constexpr double kCent = 0.005;

// Returns a shared record because the player holds its loan and mortgages through shared pointers.
// A test that keeps its own pointer can still read a record's principal after the player has
// dropped it from its list or replaced it.
std::shared_ptr<Mortgage> Record(double principal, double rate) {
    return std::make_shared<Mortgage>(principal, rate);
}

// ---------------------------------------------------------------- the record itself

TEST(MortgageRecord, EmptyRecordOwesNothingAndSettlesAtItsFirstCheck) {
    Mortgage m;
    EXPECT_EQ(m.GetPrincipal(), 0);
    EXPECT_EQ(m.GetInterestRate(), 0);
    EXPECT_EQ(m.GetPayment(), 0);
    EXPECT_EQ(m.remainingMonths, 360);
    // This must be read before IsPaid() below. That call is no plain getter: it sets the flag when
    // it finds next to nothing owed, here a principal of 0.
    EXPECT_FALSE(m.paid);
    EXPECT_TRUE(m.IsPaid());
    EXPECT_TRUE(m.paid);
}

TEST(MortgageRecord, PlaceholderIsSettledWithARateFromTheBestBand) {
    // Scripting both ends of 0.03 to 0.05 proves that band is the one drawn from.
    for (const double drawn : {0.03, 0.05}) {
        // The script holds exactly one value, and Taken() below confirms that building the
        // placeholder uses one draw. A caller that makes a placeholder therefore shifts the draws
        // that follow it.
        engine::ScriptedRandom script({drawn});
        const Mortgage m("empty");
        EXPECT_TRUE(m.paid) << drawn;
        EXPECT_NEAR(m.GetInterestRate(), drawn, 1e-8);
        EXPECT_EQ(m.GetPrincipal(), 0);
        EXPECT_EQ(m.downPayment, 0);
        EXPECT_EQ(m.GetPayment(), 0);
        EXPECT_EQ(m.principlePayments, 0);
        EXPECT_EQ(m.remainingMonths, 360);
        EXPECT_EQ(script.Taken(), 1u);
    }
}

TEST(MortgageRecord, GivenPrincipalAndRatePayLevelOverAFullTerm) {
    // The combined mortgage of a merged portfolio: 90,000 at 5 % pays 483.14 a month.
    Mortgage m(90'000, 0.05);
    EXPECT_EQ(m.GetPrincipal(), 90'000);
    // GetInterest gives the yearly rate, not an amount of money.
    EXPECT_EQ(m.GetInterest(), 0.05);
    EXPECT_EQ(m.downPayment, 0);
    EXPECT_EQ(m.remainingMonths, 360);
    EXPECT_FALSE(m.paid);
    EXPECT_NEAR(m.GetPayment(), 483.14, kCent);
    // The principal part is left for the first month to work out.
    EXPECT_EQ(m.principlePayments, 0);
    // The split takes a month's interest off the level payment: 90,000 * 0.05 / 12 is 375.00, and
    // 483.14 - 375.00 leaves 108.14 to lower the principal.
    m.calcPrinciplePaymentPortion();
    EXPECT_NEAR(m.principlePayments, 108.14, kCent);
}

TEST(MortgageRecord, PropertyMortgageFinancesThePriceLessTheDownPayment) {
    struct Case {
        const char* what;
        bool withPrestige;
        // The down payment is given in percent of the price: 10 on 200,000 is 20,000 paid at once,
        // with 180,000 financed.
        double down;
        double downPayment;
        double principal;
    } const cases[] = {
        {"house", true, 10, 20'000, 180'000},
        {"apartment building", true, 20, 40'000, 160'000},
        {"house, no prestige", false, 10, 20'000, 180'000},
        {"apartment building, no prestige", false, 20, 40'000, 160'000},
    };
    for (const Case& c : cases) {
        // At a condition of 0.9 the rate is drawn from 0.03 to 0.05, so 0.05 is the highest value
        // the script may hold here.
        engine::ScriptedRandom script({0.05});
        // The two constructors differ only in the leading prestige argument. With a prestige of 0
        // both must give the same down payment and principal, which is why the table repeats its
        // numbers.
        const Mortgage m =
            c.withPrestige ? Mortgage(0, 200'000, 0.9, c.down) : Mortgage(200'000, 0.9, c.down);
        EXPECT_DOUBLE_EQ(m.downPayment, c.downPayment) << c.what;
        EXPECT_DOUBLE_EQ(m.GetPrincipal(), c.principal) << c.what;
        EXPECT_EQ(m.remainingMonths, 360) << c.what;
        EXPECT_FALSE(m.paid) << c.what;
        EXPECT_EQ(script.Taken(), 1u) << c.what;
    }
    // 180,000 at 5 % is twice the 90,000 example: 966.28 a month, 216.28 of it principal.
    engine::ScriptedRandom script({0.05});
    const Mortgage house(0, 200'000, 0.9, 10);
    EXPECT_NEAR(house.GetPayment(), 966.28, kCent);
    // Unlike a record built from a principal and a rate, a property mortgage has its principal
    // part worked out at once: a month's interest is 180,000 * 0.05 / 12 = 750.00, and 966.28 -
    // 750.00 = 216.28.
    EXPECT_NEAR(house.principlePayments, 216.28, kCent);
}

// Picks the constructor under test. Loans and property mortgages need separate cases because their
// bands differ in a weak market: at a condition of 0.3 a loan draws from 0.07 to 0.11, a property
// mortgage from 0.08 to 0.12.
enum class Kind { BankLoan, Property, PropertyNoPrestige };

TEST(MortgageRecord, RateBandsFollowTheMarketConditionDownPaymentAndPrestige) {
    struct Case {
        const char* what;
        Kind kind;
        // A condition exactly on a limit belongs to the band below it: 0.8 draws from 0.04 to 0.07
        // like 0.7, not from the boom's 0.03 to 0.05. The rows at 0.8, 0.6, 0.4 and 0.2 pin these
        // edges.
        double condition;
        double down;
        double prestige;
        double bandLo, bandHi;  // the base rate's band
        // The drawn rate is cut after the draw, so the band itself stays the same. A down payment
        // of 20 percent halves it, a prestige of 15 halves it and a prestige of 30 leaves a third.
        // The cuts multiply: an apartment in a boom with prestige 15 turns 0.03 into 0.03 / 2 / 2
        // = 0.0075.
        double rateLo, rateHi;  // the record's rate at the two ends
    } const cases[] = {
        {"house, boom", Kind::Property, 0.9, 10, 0, 0.03, 0.05, 0.03, 0.05},
        {"house at 0.8", Kind::Property, 0.8, 10, 0, 0.04, 0.07, 0.04, 0.07},
        {"house, good", Kind::Property, 0.7, 10, 0, 0.04, 0.07, 0.04, 0.07},
        {"house at 0.6", Kind::Property, 0.6, 10, 0, 0.06, 0.09, 0.06, 0.09},
        {"house, neutral", Kind::Property, 0.5, 10, 0, 0.06, 0.09, 0.06, 0.09},
        {"house at 0.4", Kind::Property, 0.4, 10, 0, 0.08, 0.12, 0.08, 0.12},
        {"house, weak", Kind::Property, 0.3, 10, 0, 0.08, 0.12, 0.08, 0.12},
        {"house, slump", Kind::Property, 0.1, 10, 0, 0.08, 0.12, 0.08, 0.12},
        {"apartment, boom", Kind::Property, 0.9, 20, 0, 0.03, 0.05, 0.015, 0.025},
        {"apartment, weak", Kind::Property, 0.3, 20, 0, 0.08, 0.12, 0.04, 0.06},
        {"house, boom, prestige 15", Kind::Property, 0.9, 10, 15, 0.03, 0.05, 0.015, 0.025},
        {"apartment, boom, prestige 15", Kind::Property, 0.9, 20, 15, 0.03, 0.05, 0.0075, 0.0125},
        {"house without prestige", Kind::PropertyNoPrestige, 0.9, 10, 0, 0.03, 0.05, 0.03, 0.05},
        {"apartment without prestige", Kind::PropertyNoPrestige, 0.3, 20, 0, 0.08, 0.12, 0.04,
         0.06},
        {"loan, boom", Kind::BankLoan, 0.9, 0, 0, 0.03, 0.05, 0.03, 0.05},
        {"loan, good", Kind::BankLoan, 0.7, 0, 0, 0.04, 0.07, 0.04, 0.07},
        {"loan, neutral", Kind::BankLoan, 0.5, 0, 0, 0.06, 0.09, 0.06, 0.09},
        {"loan at 0.4", Kind::BankLoan, 0.4, 0, 0, 0.07, 0.11, 0.07, 0.11},
        {"loan, weak", Kind::BankLoan, 0.3, 0, 0, 0.07, 0.11, 0.07, 0.11},
        {"loan at 0.2", Kind::BankLoan, 0.2, 0, 0, 0.08, 0.12, 0.08, 0.12},
        {"loan, slump", Kind::BankLoan, 0.1, 0, 0, 0.08, 0.12, 0.08, 0.12},
        {"loan, weak, prestige 15", Kind::BankLoan, 0.3, 0, 15, 0.07, 0.11, 0.035, 0.055},
        {"loan, boom, prestige 30", Kind::BankLoan, 0.9, 0, 30, 0.03, 0.05, 0.01, 0.05 / 3},
    };
    for (const Case& c : cases) {
        // A scripted end outside the band drawn from stops the program, so both ends
        // passing proves the band.
        for (const auto& [base, rate] :
             {std::pair{c.bandLo, c.rateLo}, std::pair{c.bandHi, c.rateHi}}) {
            engine::ScriptedRandom script({base});
            double got = 0;
            switch (c.kind) {
                case Kind::BankLoan:
                    // The default-made record passed in owes nothing and takes no draw, so the
                    // result is the new loan's rate alone. Passing Mortgage("empty") instead would
                    // use up a draw of its own and break the count of one below.
                    got = Mortgage(100'000, c.condition, Mortgage(), c.prestige).GetInterestRate();
                    break;
                case Kind::Property:
                    got = Mortgage(c.prestige, 200'000, c.condition, c.down).GetInterestRate();
                    break;
                case Kind::PropertyNoPrestige:
                    got = Mortgage(200'000, c.condition, c.down).GetInterestRate();
                    break;
            }
            EXPECT_NEAR(got, rate, 1e-8) << c.what << ", base rate " << base;
            EXPECT_EQ(script.Taken(), 1u) << c.what;
        }
    }
}

// ---------------------------------------------------------------- monthly payment

TEST(MortgagePayment, FirstMonthOf90000At5Percent) {
    engine::LogCapture log;
    Mortgage m(90'000, 0.05);
    // Payment() changes the record as well as returning the amount: it lowers the principal by the
    // month's principal part, 90,000 - 108.14 = 89,891.86, and takes one month off the term.
    EXPECT_NEAR(m.Payment(), 483.14, kCent);
    EXPECT_NEAR(m.GetPayment(), 483.14, kCent);
    EXPECT_NEAR(m.principlePayments, 108.14, kCent);
    EXPECT_NEAR(m.GetPrincipal(), 89'891.86, kCent);
    EXPECT_EQ(m.remainingMonths, 359);
    EXPECT_FALSE(m.IsPaid());
    EXPECT_FALSE(log.Contains("paid"));
}

TEST(MortgagePayment, PaymentFollowsThePrincipalLeft) {
    // Half paid off with cash, the next month's payment is half the level payment.
    Mortgage m(90'000, 0.05);
    // Paying in cash lowers the principal but leaves the term at 360 months, so the payment worked
    // out afresh is 483.14 / 2 = 241.57.
    m.PayMortgage(45'000);
    EXPECT_NEAR(m.Payment(), 241.57, kCent);
}

TEST(MortgagePayment, AtARateOfZeroThePrincipalIsSpreadEvenly) {
    // The arguments are principal, yearly rate and months. A rate of 0 needs its own rule, since
    // the usual level-payment formula would come to 0 / 0; here it is 1,200 / 12 = 100.
    EXPECT_DOUBLE_EQ(Mortgage::LevelPayment(1'200, 0, 12), 100);
    Mortgage m(36'000, 0);
    EXPECT_DOUBLE_EQ(m.GetPayment(), 100);
    EXPECT_DOUBLE_EQ(m.Payment(), 100);
    EXPECT_DOUBLE_EQ(m.GetPrincipal(), 35'900);
    // The second month divides what is left by the months left, 35,900 / 359, so the payment stays
    // at 100.
    EXPECT_DOUBLE_EQ(m.Payment(), 100);
}

TEST(MortgagePayment, LastMonthSettlesAndChargesWhatLittleIsLeft) {
    engine::LogCapture log;
    Mortgage m(1'000, 0.05);
    m.remainingMonths = 1;
    // With one month left, the whole 1,000 is the principal part of the payment and only rounding
    // error remains, hence the tolerance of 1e-6. A payment that settles the record returns the
    // principal still left after it, not the month's level payment.
    const double charged = m.Payment();
    EXPECT_NEAR(charged, 0, 1e-6);
    EXPECT_NEAR(m.GetPrincipal(), 0, 1e-6);
    EXPECT_TRUE(m.paid);
    EXPECT_EQ(m.remainingMonths, 0);
    EXPECT_TRUE(log.Contains("paid"));
}

TEST(MortgagePayment, APrincipalOfOneOrLessAfterThePaymentSettles) {
    struct Case {
        double principal;
        std::int64_t months;
        double charged;
        double left;
        bool settled;
    } const cases[] = {
        // 1.5 over 3 months: 0.5 paid, 1.0 left, settled; what is charged is the 1.0 left.
        {1.5, 3, 1.0, 1.0, true},
        // 1.65 over 3 months: 0.55 paid, 1.1 left, still open; the payment is charged.
        {1.65, 3, 0.55, 1.1, false},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        // A rate of 0 keeps the sums exact enough to place the principal on either side of the
        // limit of 1: 1.5 - 0.5 = 1.0 settles, while 1.65 - 0.55 = 1.1 does not.
        Mortgage m(c.principal, 0);
        // Setting the term after construction is enough, because Payment() works from the months
        // left and not from the payment stored when the record was built for 360 months.
        m.remainingMonths = c.months;
        EXPECT_NEAR(m.Payment(), c.charged, 1e-9) << c.principal;
        EXPECT_NEAR(m.GetPrincipal(), c.left, 1e-9) << c.principal;
        EXPECT_EQ(m.paid, c.settled) << c.principal;
        EXPECT_EQ(log.Contains("paid"), c.settled) << c.principal;
    }
}

// ---------------------------------------------------------------- paying off with cash

TEST(MortgagePayOff, CashGoesInAsFarAsItReaches) {
    struct Case {
        double principal;
        double cash;
        // What PayMortgage returns is the cash it did not need, which replaces the payer's cash:
        // 1,500 against 1,000 owed gives back 500. Cash in the red gives back 0, as the debt has
        // moved into the principal.
        double cashBack;
        double left;
        bool settledNow;  // `paid` set and "paid" logged by the pay-off itself
        // Differs from the field above only for a remainder too small to matter. Paying 1,000 on
        // 1,000.01 leaves 0.01, which the pay-off keeps open but IsPaid() settles, its limit being
        // 0.1.
        bool settledAtCheck;
    } const cases[] = {
        {1'000, 1'000, 0, 0, true, true},
        {1'000.01, 1'000, 0, 0.01, false, true},
        {1'000, 1'500, 500, 0, true, true},
        {1'000, 400, 0, 600, false, false},
        {1'000, 0, 0, 1'000, false, false},
        // Cash in the red: the shortfall is added to what is owed.
        {1'000, -200, 0, 1'200, false, false},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        Mortgage m(c.principal, 0.05);
        EXPECT_NEAR(m.PayMortgage(c.cash), c.cashBack, 1e-9) << c.principal << " / " << c.cash;
        EXPECT_NEAR(m.GetPrincipal(), c.left, 1e-9) << c.principal << " / " << c.cash;
        EXPECT_EQ(m.paid, c.settledNow) << c.principal << " / " << c.cash;
        EXPECT_EQ(log.Contains("paid"), c.settledNow) << c.principal << " / " << c.cash;
        // This check has to come last, since IsPaid() may set the flag that the expectation on
        // `paid` reads.
        EXPECT_EQ(m.IsPaid(), c.settledAtCheck) << c.principal << " / " << c.cash;
    }
}

TEST(MortgagePayOff, IsPaidSettlesAPrincipalOfOneTenthOrLessForGood) {
    // The limit of 0.1 is inclusive, and a principal below zero counts as settled too.
    struct Case {
        double principal;
        bool settled;
    } const cases[] = {{0.1, true}, {0.100001, false}, {0, true}, {-3, true}, {250, false}};
    for (const Case& c : cases) {
        Mortgage m(c.principal, 0.05);
        EXPECT_EQ(m.IsPaid(), c.settled) << c.principal;
        EXPECT_EQ(m.paid, c.settled) << c.principal;
    }
    Mortgage m(0.05, 0.05);
    ASSERT_TRUE(m.IsPaid());
    // Raising the principal by hand shows that a flag once set decides alone; the amount is not
    // looked at again.
    m.principle = 5'000;
    EXPECT_TRUE(m.IsPaid()) << "a settled record never reopens";
}

// ---------------------------------------------------------------- the bank loan

class BankLoan : public testing::Test {
  protected:
    // The player's code reads the interest prestige from here when it borrows, so a test that
    // wants another value must set it before calling GetLoan.
    support::TestSeam seam;
    engine::LogCapture quiet;
};

TEST_F(BankLoan, BorrowingFoldsTheOpenLoanIntoOneRecordAtTheWeightedRate) {
    Player p;
    const auto old = Record(50'000, 0.09);
    old->remainingMonths = 200;
    p.loan = old;
    engine::ScriptedRandom script({0.06});  // neutral market: 0.06 to 0.09
    p.GetLoan(100'000, 0.5);
    EXPECT_EQ(script.Taken(), 1u) << "an open loan needs no placeholder";
    ASSERT_NE(p.loan, old);
    EXPECT_DOUBLE_EQ(p.loan->GetPrincipal(), 150'000);
    // Each rate is weighted by its principal: (100,000 * 0.06 + 50,000 * 0.09) / 150,000 = 0.07.
    // The months left on the old loan play no part, and the new record starts a full term.
    EXPECT_NEAR(p.loan->GetInterestRate(), 0.07, 1e-8);
    EXPECT_EQ(p.loan->remainingMonths, 360);
    EXPECT_NEAR(p.loan->GetPayment(), 997.95, kCent);
    // The first month's interest is 150,000 * 0.07 / 12 = 875.00, and 997.95 - 875.00 = 122.95.
    // Folding thus leaves the principal part already worked out.
    EXPECT_NEAR(p.loan->principlePayments, 122.95, kCent);
    EXPECT_EQ(p.loan->downPayment, 0);
    EXPECT_FALSE(p.loan->paid);
    // A new player has 100,000 in cash, and the amount borrowed is added to it in full.
    EXPECT_DOUBLE_EQ(p.money, 200'000);
    EXPECT_DOUBLE_EQ(old->GetPrincipal(), 50'000) << "the old record is left as it was";
}

TEST_F(BankLoan, BorrowingNothingOnAnOpenLoanRestartsItsTerm) {
    Player p;
    p.loan = Record(50'000, 0.09);
    p.loan->remainingMonths = 100;
    // The new draw carries the weight of the 0 borrowed, so the old 0.09 survives whatever value
    // is scripted: (0 * 0.07 + 50,000 * 0.09) / 50,000.
    engine::ScriptedRandom script({0.07});
    p.GetLoan(0, 0.5);
    EXPECT_DOUBLE_EQ(p.loan->GetPrincipal(), 50'000);
    EXPECT_DOUBLE_EQ(p.loan->GetInterestRate(), 0.09);
    EXPECT_EQ(p.loan->remainingMonths, 360);
    EXPECT_NEAR(p.loan->GetPayment(), 402.31, kCent);
    EXPECT_DOUBLE_EQ(p.money, 100'000);
}

TEST_F(BankLoan, BorrowingNothingWithNoLoanOwesNothingAtRateZero) {
    Player p;  // a new player's empty loan record counts as settled
    // The first value fits only the placeholder's band of 0.03 to 0.05, the second only the
    // neutral loan band of 0.06 to 0.09.
    engine::ScriptedRandom script({0.04, 0.07});
    p.GetLoan(0, 0.5);
    EXPECT_EQ(script.Taken(), 2u);
    ASSERT_NE(p.loan, nullptr);
    EXPECT_EQ(p.loan->GetPrincipal(), 0);
    // With nothing owed on either side the weighted rate would be 0 / 0. The record must hold a
    // plain 0 instead, because a NaN would spread into the payment and the cash.
    EXPECT_EQ(p.loan->GetInterestRate(), 0);
    EXPECT_EQ(p.loan->GetPayment(), 0);
    EXPECT_EQ(p.loan->principlePayments, 0);
    EXPECT_EQ(p.loan->remainingMonths, 360);
    EXPECT_DOUBLE_EQ(p.money, 100'000);
    EXPECT_TRUE(p.loan->IsPaid());
    // A loan found settled is dropped before anything is charged, so the pointer becomes null and
    // the cash stays the same. Code that uses the loan after a month must allow for null.
    p.MonthlyLoanPayment();
    EXPECT_EQ(p.loan, nullptr);
    EXPECT_DOUBLE_EQ(p.money, 100'000);
}

TEST_F(BankLoan, WithoutAnOpenLoanAPlaceholderRateIsDrawnFirst) {
    // The placeholder's draw (0.03 to 0.05) comes before the loan's own (0.06 to 0.09 in
    // a neutral market); in the other order the script would not fit and stop the program.
    for (const double placeholder : {0.03, 0.05}) {
        Player p;
        // A null loan and the empty record of a new player lead to the same path, a placeholder
        // first and then the loan itself.
        p.loan = nullptr;
        engine::ScriptedRandom script({placeholder, 0.06});
        p.GetLoan(100'000, 0.5);
        EXPECT_EQ(script.Remaining(), 0u);
        EXPECT_DOUBLE_EQ(p.loan->GetPrincipal(), 100'000);
        EXPECT_NEAR(p.loan->GetInterestRate(), 0.06, 1e-8) << "the placeholder owes nothing";
        EXPECT_DOUBLE_EQ(p.money, 200'000);
    }
}

TEST_F(BankLoan, InterestPrestigeCutsTheLoansRate) {
    seam.prestige.LowerInterestRatePrestige = 15;
    Player p;
    engine::ScriptedRandom script({0.04, 0.09});
    p.GetLoan(10'000, 0.5);
    // The loan's draw of 0.09 is halved by the prestige of 15. The placeholder's 0.04 has no
    // effect on the result, as it is weighted by a principal of 0.
    EXPECT_NEAR(p.loan->GetInterestRate(), 0.045, 1e-8);
}

TEST_F(BankLoan, MonthlyPaymentChargesTheCashWhateverItIs) {
    enum class Loan { None, Settled, Empty, Open, HalfPaidOff, LastMonth };
    struct Case {
        const char* what;
        Loan loan;
        double cash;
        // An open loan takes 483.14, so 1,000 becomes 516.86 and 100 becomes -383.14: a lack of
        // cash neither stops nor shortens the payment. The half-paid loan takes 241.57, leaving
        // 758.43.
        double cashAfter;
        // Says whether the pointer is null afterwards. Only a loan that is already settled when
        // the month begins is cleared.
        bool cleared;
    } const cases[] = {
        {"no loan", Loan::None, 1'000, 1'000, true},
        {"settled loan", Loan::Settled, 1'000, 1'000, true},
        {"new player's empty record", Loan::Empty, 1'000, 1'000, true},
        {"open loan", Loan::Open, 1'000, 516.86, false},
        {"open loan, short of cash", Loan::Open, 100, -383.14, false},
        // The month's payment is worked out afresh, not the one last stored.
        {"half paid off", Loan::HalfPaidOff, 1'000, 758.43, false},
        {"last month", Loan::LastMonth, 1'000, 1'000, false},
    };
    for (const Case& c : cases) {
        Player p;
        p.money = c.cash;
        switch (c.loan) {
            case Loan::None:
                p.loan = nullptr;
                break;
            case Loan::Settled:
                p.loan = Record(5'000, 0.05);
                // The flag alone makes the loan settled, although 5,000 is still on the record;
                // nothing of it is charged.
                p.loan->paid = true;
                break;
            case Loan::Empty:
                p.loan = std::make_shared<Mortgage>();
                break;
            case Loan::Open:
                p.loan = Record(90'000, 0.05);
                break;
            case Loan::HalfPaidOff:
                p.loan = Record(90'000, 0.05);
                // Called on the record itself, this leaves the player's cash alone, so the case
                // still starts its month with the full 1,000.
                p.loan->PayMortgage(45'000);
                break;
            case Loan::LastMonth:
                p.loan = Record(1'000, 0.05);
                // The payment itself settles this loan, but the record stays with the player,
                // since the check for a settled loan came before the payment.
                p.loan->remainingMonths = 1;
                break;
        }
        p.MonthlyLoanPayment();
        EXPECT_NEAR(p.money, c.cashAfter, kCent) << c.what;
        EXPECT_EQ(p.loan == nullptr, c.cleared) << c.what;
        if (c.loan == Loan::Open) {
            EXPECT_NEAR(p.loan->GetPrincipal(), 89'891.86, kCent) << c.what;
        }
    }
}

// ---------------------------------------------------------------- paying everything off

class PayOff : public testing::Test {
  protected:
    support::TestSeam seam;
    engine::LogCapture quiet;
    // Declared after the seam, so it is built once the seam stands and destroyed before the seam
    // goes.
    Player p;
};

TEST_F(PayOff, TheDearerOfTheLoanAndTheMortgageIsPaidFirst) {
    struct Case {
        const char* what;
        double loanRate;  // the mortgage's rate is 0.06
        double cash;
        double loanLeft;  // -1: paid and cleared
        double mortgageLeft;
        // Counts the records still in the list, settled or not. A mortgage paid off in the last
        // pass stays listed with a principal of 0, as in the case with cash for both at a dearer
        // loan; one paid off in the first pass is removed by the second.
        std::int64_t listed;
        double cashLeft;
    } const cases[] = {
        {"dearer loan, little cash", 0.08, 4'000, 1'000, 10'000, 1, 0},
        {"dearer loan, then the mortgage", 0.08, 12'000, -1, 3'000, 1, 0},
        {"dearer loan, cash for both", 0.08, 20'000, -1, 0, 1, 5'000},
        {"equal rates, little cash", 0.06, 4'000, 5'000, 6'000, 1, 0},
        // The second pass only removes the settled mortgage: the loan waits.
        {"equal rates, cash for both", 0.06, 17'000, 5'000, 0, 0, 7'000},
        {"cheaper loan", 0.03, 4'000, 5'000, 6'000, 1, 0},
    };
    for (const Case& c : cases) {
        Player player;
        // The test's own pointer is needed where the list ends up empty, since the principal is
        // read from it afterwards.
        const auto m = Record(10'000, 0.06);
        player.mortgages = {m};
        player.loan = Record(5'000, c.loanRate);
        player.money = c.cash;
        player.PayMortgagesAll();
        if (c.loanLeft < 0) {
            EXPECT_EQ(player.loan, nullptr) << c.what;
        } else {
            ASSERT_NE(player.loan, nullptr) << c.what;
            EXPECT_NEAR(player.loan->GetPrincipal(), c.loanLeft, 1e-9) << c.what;
        }
        EXPECT_NEAR(m->GetPrincipal(), c.mortgageLeft, 1e-9) << c.what;
        EXPECT_EQ(player.MortgagesCount(), c.listed) << c.what;
        EXPECT_NEAR(player.money, c.cashLeft, 1e-9) << c.what;
    }
}

TEST_F(PayOff, MortgagesAtLeastAsDearAsTheLoanGoFirstTheRestSendCashToTheLoan) {
    const auto dear = Record(10'000, 0.09);
    const auto cheap = Record(10'000, 0.03);
    p.mortgages = {cheap, dear};
    p.loan = Record(10'000, 0.05);
    // The 25,000 goes by rate, not by list position: 10,000 settles the 0.09 record, 10,000
    // settles the loan at 0.05, and the last 5,000 halves the 0.03 record, which was listed first.
    p.money = 25'000;
    p.PayMortgagesAll();
    EXPECT_EQ(dear->GetPrincipal(), 0);
    EXPECT_EQ(p.loan, nullptr);
    EXPECT_DOUBLE_EQ(cheap->GetPrincipal(), 5'000);
    EXPECT_EQ(p.money, 0);
    EXPECT_EQ(p.mortgages, MortgageList{cheap});
}

TEST_F(PayOff, CashInTheRedMovesIntoTheFirstRecordPaid) {
    struct Case {
        const char* what;
        std::vector<double> mortgageRates;  // 10,000 each
        double loanRate;                    // 0: no loan; else 5,000 at it
        // Given in the order of the rates above, not in pay-off order. The separate vector of
        // records keeps that order whatever the player does to its own list.
        std::vector<double> mortgagesLeft;
        double loanLeft;
    } const cases[] = {
        {"one mortgage", {0.05}, 0, {13'000}, 0},
        {"a dearer loan", {0.05}, 0.08, {10'000}, 8'000},
        {"only the loan", {}, 0.08, {}, 8'000},
        // The pay-off order puts the 0.09 record first.
        {"two mortgages", {0.03, 0.09}, 0, {10'000, 13'000}, 0},
    };
    for (const Case& c : cases) {
        Player player;
        std::vector<std::shared_ptr<Mortgage>> records;
        for (const double rate : c.mortgageRates) {
            records.push_back(Record(10'000, rate));
        }
        player.mortgages = records;
        // The null replaces the empty record that a new player starts with, so these cases have no
        // loan at all.
        player.loan = c.loanRate > 0 ? Record(5'000, c.loanRate) : nullptr;
        // The whole shortfall lands on one record, 10,000 + 3,000 = 13,000 or 5,000 + 3,000 =
        // 8,000. The cash is then 0, so nothing is left to move into a second record.
        player.money = -3'000;
        player.PayMortgagesAll();
        EXPECT_EQ(player.money, 0) << c.what;
        for (std::size_t i = 0; i < records.size(); ++i) {
            EXPECT_DOUBLE_EQ(records[i]->GetPrincipal(), c.mortgagesLeft[i]) << c.what << " " << i;
        }
        if (c.loanRate > 0) {
            ASSERT_NE(player.loan, nullptr) << c.what;
            EXPECT_DOUBLE_EQ(player.loan->GetPrincipal(), c.loanLeft) << c.what;
        }
    }
}

TEST_F(PayOff, OnlyTheLoanIsPaidWhenThereAreNoMortgages) {
    engine::LogCapture log;
    p.loan = Record(5'000, 0.08);
    p.money = 7'000;
    p.PayMortgagesAll();
    EXPECT_EQ(p.loan, nullptr);
    // The cash beyond the loan stays with the player: 7,000 - 5,000 = 2,000.
    EXPECT_DOUBLE_EQ(p.money, 2'000);
    EXPECT_TRUE(log.Contains("paid"));
}

TEST_F(PayOff, SettledRecordsAreRemovedAndTheOpenOnesKept) {
    const auto settled = Record(700, 0.08);
    settled->paid = true;
    const auto tiny = Record(0.05, 0.07);  // settles at its check
    const auto open = Record(10'000, 0.05);
    // The list holds each kind of entry a pass must cope with: settled by its flag despite 700 on
    // the record, open, empty, and small enough to settle when checked.
    p.mortgages = {settled, open, nullptr, tiny};
    p.loan = nullptr;
    // Without cash nothing can be paid, so any entry that goes is removed by the clean-up alone.
    p.money = 0;
    // The count is the plain length of the list, so even the null entry is in it.
    EXPECT_EQ(p.MortgagesCount(), 4);
    p.PayMortgagesAll();
    EXPECT_EQ(p.mortgages, MortgageList{open});
    EXPECT_DOUBLE_EQ(open->GetPrincipal(), 10'000);
}

TEST_F(PayOff, TheSecondPassPaysWhatTheSettledLoanHeldBack) {
    const auto m = Record(10'000, 0.05);
    p.mortgages = {m};
    ASSERT_NE(p.loan, nullptr);  // the empty record a player starts with
    p.money = 4'000;

    // One pass finds the loan settled and clears it, paying nothing.
    p.PayMortgagesAllPartB();
    EXPECT_EQ(p.loan, nullptr);
    EXPECT_DOUBLE_EQ(m->GetPrincipal(), 10'000);
    EXPECT_DOUBLE_EQ(p.money, 4'000);

    Player fresh;
    const auto m2 = Record(10'000, 0.05);
    fresh.mortgages = {m2};
    fresh.money = 4'000;
    // The first pass only clears the empty loan record, as shown above. The second finds no loan
    // in the way and puts the 4,000 into the mortgage, leaving 6,000. With a single pass a new
    // player's first use of the button would pay nothing.
    fresh.PayMortgagesAll();
    EXPECT_EQ(fresh.loan, nullptr);
    EXPECT_DOUBLE_EQ(m2->GetPrincipal(), 6'000);
    EXPECT_EQ(fresh.money, 0);
}

TEST_F(PayOff, MortgagesCountIncludesSettledRecordsUntilAPassRemovesThem) {
    EXPECT_EQ(p.MortgagesCount(), 0);
    const auto a = Record(1'000, 0.05);
    const auto b = Record(20'000, 0.04);
    p.mortgages = {a, b};
    // Paid directly on the record, so the player's list is not touched and still counts it.
    a->PayMortgage(1'000);
    ASSERT_TRUE(a->paid);
    EXPECT_EQ(p.MortgagesCount(), 2);
    p.money = 0;
    p.PayMortgagesAll();
    EXPECT_EQ(p.MortgagesCount(), 1);
}

// ---------------------------------------------------------------- the pay-off order

TEST(SortMortgages, MergesTheTwoHalvesByFallingRate) {
    // Serves as a marker in the rate tables only; no record is made with it. Comparing with ==
    // below is exact because the value is copied, not computed.
    constexpr double kNull = -1;  // an empty entry
    struct Case {
        std::vector<double> rates;
        // For the first case the halves are {0.03, 0.09} and {0.05, 0.07}. The merge compares only
        // the front entries: 0.05 beats 0.03, 0.07 beats 0.03, then the first half follows as it
        // stands, giving positions 2, 3, 0, 1 with 0.09 last.
        std::vector<std::size_t> order;  // positions in the input
    } const cases[] = {
        // One merge of unsorted halves is no full sort.
        {{0.03, 0.09, 0.05, 0.07}, {2, 3, 0, 1}},
        {{0.04, 0.08}, {1, 0}},
        {{0.08, 0.04}, {0, 1}},
        // On equal rates the second half's record comes first.
        {{0.06, 0.06}, {1, 0}},
        // Halves already in order merge into a falling list.
        {{0.09, 0.05, 0.08, 0.04}, {0, 2, 1, 3}},
        // A first half all dearer than the second half's first is taken whole first, and
        // the second half follows as it stands.
        {{0.09, 0.08, 0.05, 0.07}, {0, 1, 2, 3}},
        // A tie with the second half's first is no longer dearer: that record comes first.
        {{0.09, 0.06, 0.06, 0.04}, {0, 2, 1, 3}},
        // An odd count puts the larger half second.
        {{0.02, 0.08, 0.05}, {1, 2, 0}},
        // Empty entries are dropped, also from a list otherwise in merged order.
        {{kNull, 0.05, 0.07}, {1, 2}},
        {{0.09, 0.08, kNull, 0.05}, {0, 1, 3}},
        // Fewer than two entries come back as they are.
        {{0.07}, {0}},
        {{kNull}, {0}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        MortgageList input;
        for (const double rate : c.rates) {
            input.push_back(rate == kNull ? nullptr : Record(1'000, rate));
        }
        MortgageList expected;
        for (const std::size_t i : c.order) {
            // Takes the pointers from the input and makes no new records, so the comparison below
            // is by identity. Two records of equal rate can then be told apart, which the tie
            // cases depend on.
            expected.push_back(input[i]);
        }
        std::string rates;
        for (const double rate : c.rates) {
            rates += std::to_string(rate) + " ";
        }
        EXPECT_EQ(Player::SortMortgages(input), expected) << "rates " << rates;
    }
}

}  // namespace
}  // namespace velmor

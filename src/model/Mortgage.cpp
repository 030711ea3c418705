/*
 * Prices a debt and pays it down. The constructors that open a debt fix its principal and yearly
 * rate, then derive the first level payment. Each Payment call stands for one month: it recomputes
 * the payment from what is still owed, then splits it into interest and principal. PayMortgage
 * cuts the principal outside that schedule, so the next month spreads the rest over the same
 * remaining term: the payment falls, the term does not.
 */
#include "model/Mortgage.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Random.h"

namespace velmor {

using engine::Random;

namespace {

// The yearly base rate of a new loan at a market condition: cheaper in good times. A bank
// loan has a middle band from 0.2 to 0.4 that a property mortgage does not have.
double BaseRate(double c, bool bankLoan) {
    if (c > 0.8) {
        return Random::Range(0.03f, 0.05f);
    }
    if (c > 0.6) {
        return Random::Range(0.04f, 0.07f);
    }
    if (c > 0.4) {
        return Random::Range(0.06f, 0.09f);
    }
    if (bankLoan && c > 0.2) {
        return Random::Range(0.07f, 0.11f);
    }
    return Random::Range(0.08f, 0.12f);
}

// Level 0 divides by 1 and leaves the rate alone; level 15 divides by 2 and halves it.
double PrestigeDivisor(double lowerInterestRatePrestige) {
    return (lowerInterestRatePrestige + 15) / 15;
}

}  // namespace

double Mortgage::LevelPayment(double principal, double rate, std::int64_t months) {
    const auto n = static_cast<double>(months < 1 ? 1 : months);
    // At rate 0 the annuity formula below would be 0 / 0.
    if (rate == 0) {
        return principal / n;
    }
    return ((principal * rate) / 12) / (1 - std::pow(1 + rate / 12, -n));
}

void Mortgage::SetLevelPayment() {
    payments = LevelPayment(principle, interestRate, kTermMonths);
    principlePayments = payments - principle * (interestRate / 12);
}

// With a principal of 0, the drawn rate carries no weight when a new loan is blended with this
// record.
Mortgage::Mortgage(const std::string& /*empty*/)
    : paid(true), interestRate(Random::Range(0.03f, 0.05f)) {}

Mortgage::Mortgage(double amount, double MarketCondition, const Mortgage& mortgage,
                   double lowerInterestRatePrestige) {
    // 3,000 at 0.08 added to 1,000 at 0.04 gives 4,000 at (240 + 40) / 4,000 = 0.07.
    principle = mortgage.principle + amount;
    const double r = BaseRate(MarketCondition, true) / PrestigeDivisor(lowerInterestRatePrestige);
    // Borrowing nothing with no loan open owes nothing: its rate is 0, not 0 / 0.
    interestRate =
        principle == 0 ? 0 : (r * amount + mortgage.interestRate * mortgage.principle) / principle;
    SetLevelPayment();
}

Mortgage::Mortgage(double lowerInterestRatePrestige, double ActualValue, double MarketCondition,
                   double down) {
    downPayment = down / 100 * ActualValue;
    principle = ActualValue - downPayment;
    // A larger down payment buys a lower rate: 20 % down halves it.
    interestRate =
        BaseRate(MarketCondition, false) / (down / 10) / PrestigeDivisor(lowerInterestRatePrestige);
    SetLevelPayment();
}

Mortgage::Mortgage(double ActualValue, double MarketCondition, double down) {
    downPayment = down / 100 * ActualValue;
    principle = ActualValue - downPayment;
    interestRate = BaseRate(MarketCondition, false) / (down / 10);
    SetLevelPayment();
}

Mortgage::Mortgage(double tempPrincipal, double tempInterestOne)
    : principle(tempPrincipal), interestRate(tempInterestOne) {
    payments = LevelPayment(principle, interestRate, kTermMonths);
}

void Mortgage::UpdatePayments() {
    // The payment uses the count before the decrement: the first call spreads over 360 months, not
    // 359. Every call uses up a month.
    const std::int64_t n = remainingMonths;
    remainingMonths = n - 1;
    payments = LevelPayment(principle, interestRate, n);
}

double Mortgage::Payment() {
    UpdatePayments();
    // Interest is due on the principal before this month's reduction, so the split must come
    // first. With one month left the principal part is the whole debt.
    principlePayments = payments - principle * (interestRate / 12);
    principle = principle - principlePayments;
    if (principle <= 1) {
        paid = true;
        engine::Log::Write("paid");
        return principle;
    }
    return payments;
}

double Mortgage::PayMortgage(double money) {
    const double p = principle;
    // Cash exactly equal to the principal settles the debt and returns 0.
    if (money < p) {
        principle = p - money;
        return 0;
    }
    principle = 0;
    paid = true;
    engine::Log::Write("paid");
    return money - p;
}

void Mortgage::calcPrinciplePaymentPortion() {
    principlePayments = payments - principle * (interestRate / 12);
}

}  // namespace velmor

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace velmor {

// One debt: a property's mortgage, a participant's bank loan or an opponent's combined
// mortgage. It carries the principal left, a yearly rate and a level monthly payment
// recomputed every month from the principal and the months left of a 360-month term.
class Mortgage {
  public:
    static constexpr std::int64_t kTermMonths = 360;

    // The empty record: nothing owed, counts as settled at its first check.
    Mortgage() = default;
    // A settled placeholder with a drawn rate, standing for "no loan yet" when borrowing.
    explicit Mortgage(const std::string& empty);
    // A bank loan: the amount added to the loan `mortgage` at the principal-weighted rate.
    Mortgage(double amount, double MarketCondition, const Mortgage& mortgage,
             double lowerInterestRatePrestige);
    // A property mortgage for the price less a down payment of `down` percent.
    Mortgage(double lowerInterestRatePrestige, double ActualValue, double MarketCondition,
             double down);
    // The same without prestige.
    Mortgage(double ActualValue, double MarketCondition, double down);
    // A record with a given principal and rate over a full term.
    Mortgage(double tempPrincipal, double tempInterestOne);

    // The month's level payment: principal P at yearly rate r with n months left. At a
    // rate of 0 the principal is spread evenly; a last month or less owes it all.
    static double LevelPayment(double principal, double rate, std::int64_t months);

    // Collects one month and returns what it costs: the payment, or, when this month
    // settles the record, what little principal is left.
    double Payment();
    void UpdatePayments();
    // Pays the record off with the cash as far as it goes; returns the cash left.
    double PayMortgage(double money);
    // Settled; a principal of 0.1 or less settles the record here.
    bool IsPaid() {
        if (!paid && principle <= 0.1) {
            paid = true;
        }
        return paid;
    }

    double GetPayment() const { return payments; }
    double GetPrincipal() const { return principle; }
    double GetInterestRate() const { return interestRate; }
    double GetInterest() const { return interestRate; }
    void calcPrinciplePaymentPortion();

    bool paid = false;
    double downPayment = 0;
    double principle = 0;
    double interestRate = 0;
    double payments = 0;
    double principlePayments = 0;
    std::int64_t remainingMonths = kTermMonths;

  private:
    void SetLevelPayment();
};

// A participant's debts; the records are shared with the properties that carry them.
using MortgageList = std::vector<std::shared_ptr<Mortgage>>;

}  // namespace velmor

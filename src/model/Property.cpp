/*
 * Works out the cash left after each way of buying a property and reports on its mortgage,
 * answering 0 when none is open, so that callers need no null check.
 */
#include "model/Property.h"

#include "engine/Random.h"

namespace velmor::AbstractClasses {

double Property::GetMortgagePayment() {
    return OpenMortgage() ? mortgage->GetPayment() : 0;
}

double Property::GetMortgagePrincipal() {
    return OpenMortgage() ? mortgage->GetPrincipal() : 0;
}

double Property::GetMortgageInterest() {
    return OpenMortgage() ? mortgage->GetInterestRate() : 0;
}

double Property::BuyOnMortgage(double lowerInterestRatePrestige, MortgageList& mortgages,
                               double money, double marketCondition, double down) {
    mortgage =
        std::make_shared<Mortgage>(lowerInterestRatePrestige, actualValue, marketCondition, down);
    mortgages.push_back(mortgage);
    // The down payment is a percentage: with down at 20, 100 / 20 is 5, and a value of 200,000
    // takes 40,000 from the cash.
    return money - actualValue / (100 / down);
}

double Property::BuyOnLooseMortgage(double money, double marketCondition, double down) {
    mortgage = std::make_shared<Mortgage>(actualValue, marketCondition, down);
    const double downPayment = actualValue / (100 / down);
    return money < downPayment ? -1 : money - downPayment;
}

double Property::BuyOutright(double money) const {
    return money < actualValue ? -1 : money - actualValue;
}

}  // namespace velmor::AbstractClasses

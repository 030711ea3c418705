/*
 * Carries a portfolio through its month and merges it when it grows large. The passes over
 * usersHomes skip null entries, and the figures flow from each property into a running sum and,
 * when given, a MonthStatement, which is added to and not reset. CalculateIncome charges the
 * management cost with the efficiency last stored, so a change of staff or properties counts only
 * once that figure is renewed, as Add and UpdateManagementEfficency do.
 */
#include "model/RealEstate.h"

#include <algorithm>

#include "model/House.h"
#include "model/Seam.h"

namespace velmor {

using AbstractClasses::Property;

void RealEstate::Add(std::unique_ptr<AbstractClasses::Property> property) {
    usersHomes.push_back(std::move(property));
    management.UpdateEfficiency(usersHomes);
}

// Debt is left out: the sum is of today's values, with no principal subtracted.
double RealEstate::CalculateNetWorth() const {
    double sum = 0;
    for (const auto& p : usersHomes) {
        if (p) {
            sum += p->GetActualValue();
        }
    }
    return sum;
}

double RealEstate::CalculateIncome(double higherRentPrestige, MonthStatement* booked) {
    double sum = 0;
    // The properties' fees, summed in the same pass as managementCost sums them: paying a
    // mortgage leaves today's rent, and so the fee, as it was.
    double fees = 0;
    for (const auto& p : usersHomes) {
        if (!p) {
            continue;
        }
        fees += p->GetManagementCost();
        const double yearly = p->GetActualRevenue();
        // A yearly rent of 12,000 at a prestige of 0.1 gives 1,000 + 100 = 1,100 for the month;
        // the statement books this figure before the mortgage payment comes off.
        double month = yearly / 12 + (yearly / 12) * higherRentPrestige;
        if (booked) {
            booked->rents += month;
        }
        if (p->HasMortgage()) {
            const double payment = p->MortgagePayment();
            if (booked) {
                booked->mortgagePayments += payment;
            }
            month = month - payment;
        }
        sum = sum + month;
    }
    // The stored efficiency scales the cost up to 0.95; above it the full cost is charged.
    const double e = management.efficiency;
    double cost = management.OwnsCompany() ? management.managementCost(usersHomes) : fees;
    if (e <= 0.95) {
        cost = cost * e;
    }
    if (booked) {
        booked->managementCost += cost;
    }
    return sum - cost;
}

void RealEstate::Appreciation(double realEstateAppreciationPrestige, double marketCondition,
                              MonthStatement* booked) {
    // Nothing else draws in the middle of a portfolio's month.
    engine::Random::Run draws;
    for (const auto& p : usersHomes) {
        if (p) {
            const double before = p->GetActualValue();
            const float growth = draws.Range(Property::kGrowthLow, Property::kGrowthHigh);
            const float noise = draws.Range(Property::kNoiseLow, Property::kNoiseHigh);
            p->OwnedMonth(realEstateAppreciationPrestige, marketCondition, growth, noise);
            if (booked) {
                booked->appreciation += p->GetActualValue() - before;
            }
        }
    }
}

void RealEstate::Appreciation(double marketCondition) {
    for (const auto& p : usersHomes) {
        if (p) {
            p->CalculateAppreciation(marketCondition * 0.5);
            // A rent set through FollowValue reads actualValue, so the value is updated first; the
            // other order would work from the earlier value.
            p->UpdateActualValue(marketCondition);
            p->UpdateActualIncome(marketCondition);
        }
    }
}

void RealEstate::Appreciation(PropertyList& available, double marketCondition) {
    // Nulls have to go because the loop below dereferences its entries unchecked.
    std::erase(available, nullptr);
    engine::Random::Run draws;
    for (const auto& p : available) {
        const float growth = draws.Range(Property::kGrowthLow, Property::kGrowthHigh);
        const float noise = draws.Range(Property::kNoiseLow, Property::kNoiseHigh);
        p->OfferMonth(marketCondition, growth, noise);
    }
    Seam::Get().RefreshList();
}

void RealEstate::ConsolidateHomes(double marketCondition) {
    // The limit counts mortgaged and null entries too, though neither is merged: 11 properties
    // with 4 mortgaged become those 4 and one house.
    if (usersHomes.size() <= 10) {
        return;
    }
    double value = 0, income = 0, weight = 0;
    for (std::size_t i = 0; i < usersHomes.size();) {
        AbstractClasses::Property* p = usersHomes[i].get();
        if (!p || p->HasMortgage()) {
            ++i;
            continue;
        }
        value += p->baseValue;
        income += p->baseIncome;
        weight += p->GetManagementCostFactor();
        // Erasing destroys the property, so its figures are added up beforehand; i stays put
        // because the next entry slides into its place.
        usersHomes.erase(usersHomes.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (value > 0) {
        usersHomes.push_back(std::make_unique<House>(marketCondition, value, income, weight));
    }
}

void RealEstate::UberHome(MortgageList& mortgages, double marketCondition) {
    if (usersHomes.size() <= 25) {
        return;
    }
    double value = 0, income = 0, principal = 0, weighted = 0;
    for (const auto& p : usersHomes) {
        if (!p) {
            continue;
        }
        value += p->GetBaseValue();
        income += p->GetBaseIncome();
        const double owed = p->GetMortgagePrincipal();
        principal += owed;
        // Each rate is weighted by its principal: 100,000 at 4 and 300,000 at 6 give 2,200,000 /
        // 400,000 = 5.5. Properties without an open mortgage add 0.
        weighted += owed * p->GetMortgageInterest();
    }
    // With nothing owed the combined mortgage is settled from the start; its rate is 0
    // rather than 0 / 0, since the mortgage list compares rates.
    const double rate = principal > 0 ? weighted / principal : 0;
    auto merged = std::make_unique<House>(marketCondition, value, income, principal, rate);
    mortgages.clear();
    // The mortgage goes into the list while merged still owns the house; the move below leaves
    // merged null.
    mortgages.push_back(merged->mortgage);
    usersHomes.clear();
    usersHomes.push_back(std::move(merged));
}

float RealEstate::UpdateManagementEfficency() {
    management.UpdateEfficiency(usersHomes);
    return management.efficiency;
}

}  // namespace velmor

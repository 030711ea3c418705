#pragma once

#include <cstdint>

#include "model/MonthStatement.h"
#include "model/Mortgage.h"
#include "model/Property.h"
#include "model/PropertyManagement.h"

namespace velmor {

// A participant's property portfolio and management company: the month's net rent,
// the properties' worth, their appreciation, and the merging of many properties into one.
class RealEstate {
  public:
    // Adds a bought property and reweighs the management's efficiency.
    void Add(std::unique_ptr<AbstractClasses::Property> property);
    std::int64_t Count() const { return static_cast<std::int64_t>(usersHomes.size()); }
    double CalculateNetWorth() const;
    // The month's rents less the mortgage payments (collected here) and the management
    // cost; higherRentPrestige is the fraction the owner's rent prestige adds. With a
    // statement, the rents, mortgage payments and cost are added to it as they are summed.
    double CalculateIncome(double higherRentPrestige, MonthStatement* booked = nullptr);
    // A month of appreciation of the owned properties, which see half the market
    // condition; today's values see all of it. With a statement, the change of their
    // value is added to it.
    void Appreciation(double realEstateAppreciationPrestige, double marketCondition,
                      MonthStatement* booked = nullptr);
    void Appreciation(double marketCondition);
    // A month of appreciation of the houses on offer; empty entries are dropped first.
    static void Appreciation(PropertyList& available, double marketCondition);
    // From the eleventh property on, the user's mortgage-free properties become one house.
    void ConsolidateHomes(double marketCondition);
    // Above twenty-five properties, an opponent's whole portfolio becomes one house with
    // one mortgage, which replaces every record in `mortgages`.
    void UberHome(MortgageList& mortgages, double marketCondition);
    float UpdateManagementEfficency();

    PropertyList usersHomes;
    PropertyManagement management;
};

}  // namespace velmor

#pragma once

#include <cstdint>

#include "model/Property.h"

namespace velmor {

// A participant's property-management company: an office whose level bounds the number
// of salaried employees, and an efficiency that scales the management cost. Without an
// office the owner pays a fee per property instead.
class PropertyManagement {
  public:
    static constexpr double kOfficePrice = 250'000;
    static constexpr double kMonthlySalary = 6'000;

    bool OwnsCompany() const { return ownCompany; }
    int GetOfficeLevel() const { return officeLevel; }
    int GetEmployeeCount() const { return employees; }
    float GetEfficiency() const { return efficiency; }
    int GetMaxEmployeeCount() const;
    void HireEmployee();
    void FireEmployee();

    // The first office, for 250,000; with less the money comes back unchanged.
    double BuyOffice(double money);
    bool CanUpgradeOffice(double money) const;
    // One office level more for 250,000; with less the money comes back unchanged.
    double UpgradeOffice(double money);

    double managementCostFactor(const PropertyList& properties) const;
    // The month's management cost: salaries with an office, else the properties' fees.
    double managementCost(const PropertyList& properties) const;
    void UpdateEfficiency(const PropertyList& properties);

    bool ownCompany = false;
    std::int32_t officeLevel = 0;
    std::int32_t employees = 0;
    float efficiency = 1.0f;
};

}  // namespace velmor

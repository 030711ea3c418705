/*
 * Runs the office side of a portfolio: staffing limits, purchases and the monthly cost. The
 * purchase methods take the buyer's cash and return what is left, so the caller has to store the
 * result. Hiring and firing change only the head count; efficiency is a stored figure that stays
 * as it was until UpdateEfficiency runs with the current properties.
 */
#include "model/PropertyManagement.h"

#include "model/Seam.h"

namespace velmor {

int PropertyManagement::GetMaxEmployeeCount() const {
    // Level 1 allows 10 employees and level 2 allows 15; without an office nobody can be hired.
    return officeLevel == 0 ? 0 : officeLevel * 5 + 5;
}

void PropertyManagement::HireEmployee() {
    if (employees < GetMaxEmployeeCount()) {
        ++employees;
    }
}

void PropertyManagement::FireEmployee() {
    if (employees > 0) {
        --employees;
    }
}

double PropertyManagement::BuyOffice(double money) {
    if (money < kOfficePrice) {
        return money;
    }
    ownCompany = true;
    officeLevel = 1;
    Seam::Get().HideNoOffice();
    return money - kOfficePrice;
}

bool PropertyManagement::CanUpgradeOffice(double money) const {
    return money > kOfficePrice;
}

double PropertyManagement::UpgradeOffice(double money) {
    if (money < kOfficePrice) {
        return money;
    }
    ++officeLevel;
    return money - kOfficePrice;
}

double PropertyManagement::managementCostFactor(const PropertyList& properties) const {
    double sum = 0;
    for (const auto& p : properties) {
        if (p) {
            sum += p->GetManagementCostFactor();
        }
    }
    return sum;
}

double PropertyManagement::managementCost(const PropertyList& properties) const {
    if (ownCompany) {
        return employees * kMonthlySalary;
    }
    double sum = 0;
    for (const auto& p : properties) {
        if (p) {
            sum += p->GetManagementCost();
        }
    }
    return sum;
}

void PropertyManagement::UpdateEfficiency(const PropertyList& properties) {
    if (employees != 0) {
        const auto weight = static_cast<float>(managementCostFactor(properties));
        // Each employee handles more work at higher management prestige: 2 at levels 0-4,
        // 3 at 5-9, and so on.
        const int perEmployee =
            (Seam::Get().Prestige().EffectivePropertyManagementPrestige + 10) / 5;
        // Three employees at prestige 5 handle 3 each, so against a weight of 12 the result is 9 /
        // 12 = 0.75. A weight of 0 divides to infinity, which the cap turns into 1.
        const double e = static_cast<double>(employees) * perEmployee / static_cast<double>(weight);
        efficiency = e > 1 ? 1.0f : static_cast<float>(e);
    } else if (!properties.empty()) {
        efficiency = 0.001f;
    } else {
        efficiency = 1.0f;
    }
}

}  // namespace velmor

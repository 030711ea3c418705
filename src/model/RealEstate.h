#pragma once

namespace velmor {

// A participant's property portfolio. Until properties can be bought it is always
// empty: no rent, no value.
class RealEstate {
  public:
    // The month's rents less mortgage payments and management cost.
    double CalculateIncome(double /*rentBonus*/) { return 0; }
    // The portfolio's value today.
    double CalculateNetWorth() const { return 0; }
    void Appreciation(double /*appreciationPrestige*/, double /*marketCondition*/) {}
};

}  // namespace velmor

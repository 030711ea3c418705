#pragma once

#include <cstdint>

#include "model/Property.h"

namespace velmor {

// A building of several units. Its value follows the market less than a house's, and
// its base rent never grows.
class Apartment final : public AbstractClasses::Property {
  public:
    Apartment() = default;
    // A random building on offer; richer users are offered larger ones.
    explicit Apartment(double marketCondition);

    std::int64_t getUnits() const { return units; }

    void UpdateActualValue(double marketCondition) override;
    void UpdateActualIncome(double marketCondition) override;
    void CalculateAppreciation(double marketCondition) override;
    void CalculateAppreciation(double realEstateAppreciationPrestige,
                               double marketCondition) override;
    void OwnedMonth(double realEstateAppreciationPrestige, double marketCondition, float growth,
                    float noise) override;
    void OfferMonth(double marketCondition, float growth, float noise) override;
    double GetManagementCost() const override;
    double GetManagementCostFactor() const override;
    double BuyProperty(double money) override;
    double BuyProperty(double money, double marketCondition) override;
    double BuyProperty(double lowerInterestRatePrestige, MortgageList& mortgages, double money,
                       double marketCondition) override;

    std::int64_t units = 0;

  private:
    // Today's value at a market condition with its noise already added.
    void ValueAt(double c);
    // The owner's month of growth g, more with prestige; the base rent stays.
    void GrowOwned(double realEstateAppreciationPrestige, double g);
};

}  // namespace velmor

#pragma once

#include "model/Property.h"

namespace velmor {

// A single home: on offer, built for an opponent, or several properties merged into one.
class House final : public AbstractClasses::Property {
  public:
    House() = default;
    // A random house on offer; richer users are offered dearer houses.
    explicit House(double marketCondition);
    // A house worth ten times an opponent's budget.
    House(double marketCondition, double money);
    // An opponent's whole portfolio as one house with one mortgage.
    House(double marketCondition, double tempBaseValue, double tempBaseIncome, double tempPrincipal,
          double tempInterestOne);
    // The user's mortgage-free properties as one house.
    House(double marketCondition, double tempBaseValue, double tempBaseIncome,
          double tempManagementFactor);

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

    double tempBaseIncome = 0;

  private:
    // The yield of a new house, 0.105 to 0.15.
    void DrawYield();
    void Revalue(double marketCondition);
    // Today's value at a market condition with its noise already added.
    void ValueAt(double c);
    // The owner's month of growth g, more with prestige; the rent grows with the value.
    void GrowOwned(double realEstateAppreciationPrestige, double g);
};

}  // namespace velmor

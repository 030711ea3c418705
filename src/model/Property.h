#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Random.h"
#include "model/Mortgage.h"

namespace velmor {

namespace AbstractClasses {

// One piece of real estate. Its base value and yearly rent are its underlying worth and
// change only by appreciation; its actual value and rent are today's figures, the base
// ones moved by the market condition with a little noise.
class Property {
  public:
    // A month's growth of the base value is a draw from kGrowthLow to kGrowthHigh times the
    // base value and a market condition.
    static constexpr float kGrowthLow = -0.0001f;
    static constexpr float kGrowthHigh = 0.002f;
    // The noise on today's value, drawn from kNoiseLow to kNoiseHigh and added to the
    // market condition.
    static constexpr float kNoiseLow = -0.025f;
    static constexpr float kNoiseHigh = 0.025f;

    virtual ~Property() = default;

    virtual void UpdateActualValue(double marketCondition) = 0;
    virtual void UpdateActualIncome(double marketCondition) = 0;
    // A step of appreciation for an offer on the market.
    virtual void CalculateAppreciation(double marketCondition) = 0;
    // A step of appreciation for an owned property, with the owner's prestige.
    virtual void CalculateAppreciation(double realEstateAppreciationPrestige,
                                       double marketCondition) = 0;
    // A month of an owned property: CalculateAppreciation(prestige, marketCondition / 2),
    // then UpdateActualValue and UpdateActualIncome at marketCondition, in one call, with
    // the two draws they take given: the growth (kGrowthLow to kGrowthHigh), then the noise
    // on today's value (kNoiseLow to kNoiseHigh). Every kind takes these two, in this
    // order, so that a portfolio's month draws them in its own loop.
    virtual void OwnedMonth(double realEstateAppreciationPrestige, double marketCondition,
                            float growth, float noise) = 0;
    // A month of an offer on the market: CalculateAppreciation(marketCondition), then
    // UpdateActualValue and UpdateActualIncome, the same way.
    virtual void OfferMonth(double marketCondition, float growth, float noise) = 0;
    // The monthly fee an owner without a management office pays for this property.
    virtual double GetManagementCost() const = 0;
    // How much work the property gives a management office.
    virtual double GetManagementCostFactor() const = 0;
    // Bought outright; -1 when the money does not reach the value.
    virtual double BuyProperty(double money) = 0;
    // Bought on a mortgage that no list keeps; -1 when the money does not reach the down
    // payment.
    virtual double BuyProperty(double money, double marketCondition) = 0;
    // Bought on a mortgage that joins the buyer's list; returns the cash less the down
    // payment, which the buyer has checked it can afford.
    virtual double BuyProperty(double lowerInterestRatePrestige, MortgageList& mortgages,
                               double money, double marketCondition) = 0;

    double GetBaseValue() const { return baseValue; }
    double GetBaseIncome() const { return baseIncome; }
    double GetActualValue() const { return actualValue; }
    double GetActualRevenue() const { return actualIncome; }
    double GetActualIncome() const { return actualIncome; }
    const std::shared_ptr<Mortgage>& GetMortgage() const { return mortgage; }
    // Whether an open mortgage is left; a settled one is let go of here. Inline, with
    // MortgagePayment, as every month's rent asks it of every property.
    bool HasMortgage() {
        if (!mortgage) {
            return false;
        }
        if (mortgage->IsPaid()) {
            mortgage = nullptr;
            return false;
        }
        return true;
    }
    double GetMortgagePayment();
    // Collects the month's mortgage payment and returns what it cost.
    double MortgagePayment() { return OpenMortgage() ? mortgage->Payment() : 0; }
    double GetMortgagePrincipal();
    double GetMortgageInterest();

    double managementCost = 0;
    double baseValue = 0;
    double baseIncome = 0;
    double baseIncomeFactor = 0;
    double actualValue = 0;
    double actualIncome = 0;
    double valueModifier = 0;
    std::shared_ptr<Mortgage> mortgage;
    std::int32_t iconIndex = 0;

  protected:
    // The mortgage of a purchase with `down` percent paid in cash.
    double BuyOnMortgage(double lowerInterestRatePrestige, MortgageList& mortgages, double money,
                         double marketCondition, double down);
    double BuyOnLooseMortgage(double money, double marketCondition, double down);
    double BuyOutright(double money) const;
    // Today's rent follows a swing in value by a small slope.
    void FollowValue(double slope) {
        actualIncome = baseIncome + (actualValue - baseValue) * slope;
    }
    // Whether the mortgage is open (present and not settled).
    bool OpenMortgage() const { return mortgage && !mortgage->IsPaid(); }
    // One month's appreciation of the base value before any prestige: base value × a
    // small draw × the market condition the caller passes.
    double AppreciationStep(double marketCondition) const {
        return AppreciationStepAt(engine::Random::Range(kGrowthLow, kGrowthHigh), marketCondition);
    }
    // The same with the draw given, from kGrowthLow to kGrowthHigh.
    double AppreciationStepAt(float draw, double marketCondition) const {
        return baseValue * draw * marketCondition;
    }
};

}  // namespace AbstractClasses

using PropertyList = std::vector<std::unique_ptr<AbstractClasses::Property>>;

}  // namespace velmor

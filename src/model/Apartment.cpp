/*
 * Draws an apartment building's size, base value and yield at random, within ranges set by the
 * checkpoint from Seam, and keeps its value and income current. Monthly updates first grow
 * baseValue, then derive actualValue from it, then update the income. OwnedMonth and OfferMonth
 * take their growth and noise from the caller, while UpdateActualValue draws its own noise.
 */
#include "model/Apartment.h"

#include "engine/Random.h"
#include "model/Seam.h"

namespace velmor {

using engine::Random;

namespace {

// Shared by both mortgage forms of BuyProperty, so a change here affects the two together.
constexpr double kDownPercent = 20;

}  // namespace

Apartment::Apartment(double marketCondition) {
    const double k = Seam::Get().RealEstateCheckpoint();
    int exponent;
    int top;
    if (k < 3) {
        // The cast drops the fraction: a draw of 5.7 gives exponent 5, which makes 32 units.
        exponent = static_cast<int>(Random::Range(2.0f, 6.0f));
        top = 500'000;
    } else {
        exponent = static_cast<int>(Random::Range(3.0f, static_cast<float>(k + 5)));
        top = 1'000'000;
    }
    units = std::int64_t{1} << exponent;
    const int perUnit = Random::Range(150'000, top - 1);
    // Whole-number division: 32 units give 0, 64 give 1 and 128 give 2.
    managementCost = static_cast<double>(units / 48);
    baseValue = static_cast<double>(units) * perUnit;
    // The yield rises a little with the user's wealth tier.
    const auto x = static_cast<float>(k * static_cast<double>(0.001f));
    // The tier term x is added once to the low end and twice to the high end. At k = 3 the yield
    // lies between about 0.078 and 0.096.
    const float f = (Random::Range(-0.005f, x + 0.01f) + 0.08f) + x;
    baseIncomeFactor = static_cast<double>(f);
    baseIncome = baseValue * baseIncomeFactor;
    UpdateActualValue(marketCondition);
    UpdateActualIncome(marketCondition);
    // Even a draw of 1 gives 29 once the fraction is dropped, so draws from 0 to 1 stay within 0
    // to 29.
    iconIndex = static_cast<std::int32_t>(Random::Value() * static_cast<double>(29.999f));
}

void Apartment::UpdateActualValue(double marketCondition) {
    ValueAt(marketCondition + Random::Range(kNoiseLow, kNoiseHigh));
}

void Apartment::ValueAt(double c) {
    // A flatter curve than a house's, and one that does not meet at the neutral point.
    double m = 0;
    // A condition of 0.9 gives m = 0.1, a value 10% above the base; 0.3 gives about -0.026.
    // Exactly 0.5 takes neither branch and leaves the base value.
    if (c > 0.5) {
        m = c * 0.25 - 0.125;
    } else if (c < 0.5) {
        m = (c - 1) * 0.125 + static_cast<double>(0.06125f);
    }
    actualValue = baseValue + m * baseValue;
}

void Apartment::UpdateActualIncome(double /*marketCondition*/) {
    FollowValue(static_cast<double>(0.005f));
}

void Apartment::CalculateAppreciation(double marketCondition) {
    baseValue = baseValue + AppreciationStep(marketCondition);
}

void Apartment::CalculateAppreciation(double realEstateAppreciationPrestige,
                                      double marketCondition) {
    GrowOwned(realEstateAppreciationPrestige, AppreciationStep(marketCondition));
}

void Apartment::GrowOwned(double realEstateAppreciationPrestige, double g) {
    // The prestige scales the step, not the value: 0 leaves it as it is, 3 makes it 1.2 times as
    // large and 15 doubles it. A negative step is enlarged in the same way.
    baseValue = baseValue + (realEstateAppreciationPrestige + 15) / 15 * g;
}

void Apartment::OwnedMonth(double realEstateAppreciationPrestige, double marketCondition,
                           float growth, float noise) {
    // Growth sees half the market condition here, while the value below sees all of it. OfferMonth
    // uses the full condition for both and has no prestige factor.
    GrowOwned(realEstateAppreciationPrestige, AppreciationStepAt(growth, marketCondition * 0.5));
    ValueAt(marketCondition + noise);
    UpdateActualIncome(marketCondition);
}

void Apartment::OfferMonth(double marketCondition, float growth, float noise) {
    baseValue = baseValue + AppreciationStepAt(growth, marketCondition);
    ValueAt(marketCondition + noise);
    UpdateActualIncome(marketCondition);
}

double Apartment::GetManagementCost() const {
    // Follows the current income, 150 on an income of 10000, unlike the factor below, which the
    // constructor sets from the unit count.
    return actualIncome * 0.015;
}

double Apartment::GetManagementCostFactor() const {
    return managementCost;
}

double Apartment::BuyProperty(double money) {
    return BuyOutright(money);
}

double Apartment::BuyProperty(double money, double marketCondition) {
    return BuyOnLooseMortgage(money, marketCondition, kDownPercent);
}

double Apartment::BuyProperty(double lowerInterestRatePrestige, MortgageList& mortgages,
                              double money, double marketCondition) {
    return BuyOnMortgage(lowerInterestRatePrestige, mortgages, money, marketCondition,
                         kDownPercent);
}

}  // namespace velmor

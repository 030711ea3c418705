/*
 * Prices a single property and moves it through the months. Each constructor settles a base value
 * and a yield, then Revalue derives the actual value and income, so the base figures must be set
 * first. OwnedMonth and OfferMonth grow the base value and then reprice at the new base. Purchases
 * are handed on to the Buy functions of the base class.
 */
#include "model/House.h"

#include "engine/Log.h"
#include "engine/NumberText.h"
#include "engine/Random.h"
#include "model/Seam.h"

namespace velmor {

using engine::Random;

namespace {

constexpr double kDownPercent = 10;

}  // namespace

House::House(double marketCondition) {
    // The richer the user, the rarer the cheap tiers.
    const double a = 0.8 - 0.15 * Seam::Get().RealEstateCheckpoint();
    // Each test draws afresh against the same a. With even draws from 0 to 1, a checkpoint of 0
    // gives the tiers 80, 16 and 4 percent of offers; a checkpoint of 2 gives 50, 25 and 25.
    if (a > Random::Value()) {
        baseValue = Random::Range(150'000, 499'999);
    } else if (a > Random::Value()) {
        baseValue = Random::Range(250'000, 999'999);
    } else {
        baseValue = Random::Range(400'000, 2'499'999);
    }
    DrawYield();
    managementCost = static_cast<double>(0.05f);
    baseIncome = baseValue * baseIncomeFactor;
    Revalue(marketCondition);
    // The cast drops the fraction, and a factor just under 30 keeps even a draw of 1 at index 29.
    iconIndex = static_cast<std::int32_t>(Random::Value() * static_cast<double>(29.999f));
}

House::House(double marketCondition, double money) {
    baseValue = money * 10;
    DrawYield();
    managementCost = static_cast<double>(0.1f);
    baseIncome = baseValue * baseIncomeFactor;
    Revalue(marketCondition);
}

House::House(double marketCondition, double tempBaseValue, double tempBaseIncome_,
             double tempPrincipal, double tempInterestOne) {
    baseValue = tempBaseValue;
    baseIncome = tempBaseIncome_;
    // Derived from the given income so that GrowOwned later recomputes the rent at the same yield;
    // tempBaseValue must not be zero.
    baseIncomeFactor = tempBaseIncome_ / tempBaseValue;
    Revalue(marketCondition);
    mortgage = std::make_shared<Mortgage>(tempPrincipal, tempInterestOne);
}

House::House(double marketCondition, double tempBaseValue, double tempBaseIncome_,
             double tempManagementFactor) {
    managementCost = tempManagementFactor;
    baseValue = tempBaseValue;
    baseIncome = tempBaseIncome_;
    baseIncomeFactor = tempBaseIncome_ / tempBaseValue;
    Revalue(marketCondition);
}

void House::DrawYield() {
    baseIncomeFactor = static_cast<double>(Random::Range(-0.015f, 0.03f) + 0.12f);
}

void House::Revalue(double marketCondition) {
    UpdateActualValue(marketCondition);
    UpdateActualIncome(marketCondition);
}

void House::UpdateActualValue(double marketCondition) {
    ValueAt(marketCondition + Random::Range(kNoiseLow, kNoiseHigh));
}

// A base of 300,000 is worth about 400,000 at c = 1 and 225,000 at c = 0. Noise can carry c past
// either end, as it is not clamped.
void House::ValueAt(double c) {
    // The same curve as a share's quote.
    double m = 0;
    if (c > 0.5) {
        m = (c / 3) * 2 - static_cast<double>(0.3333f);
    } else if (c < 0.5) {
        m = (c - 1) * 0.5 + 0.25;
    }
    actualValue = baseValue + m * baseValue;
}

void House::UpdateActualIncome(double /*marketCondition*/) {
    FollowValue(static_cast<double>(0.01f));
}

// Grows the base value alone: baseIncome stays, unlike in GrowOwned, and actualValue waits for the
// next revaluation.
void House::CalculateAppreciation(double marketCondition) {
    baseValue = baseValue + AppreciationStep(marketCondition);
}

void House::CalculateAppreciation(double realEstateAppreciationPrestige, double marketCondition) {
    GrowOwned(realEstateAppreciationPrestige, AppreciationStep(marketCondition));
}

void House::GrowOwned(double realEstateAppreciationPrestige, double g) {
    // Prestige 0 leaves g as it is; prestige 5 makes it 1.5 times g.
    baseValue = baseValue + (realEstateAppreciationPrestige + 10) / 10 * g;
    // A house's rent grows with its value.
    baseIncome = baseIncomeFactor * baseValue;
}

void House::OwnedMonth(double realEstateAppreciationPrestige, double marketCondition, float growth,
                       float noise) {
    // Growth is taken at half the market condition, the price below at the full one. Growing first
    // lets that price include this month's step.
    GrowOwned(realEstateAppreciationPrestige, AppreciationStepAt(growth, marketCondition * 0.5));
    ValueAt(marketCondition + noise);
    UpdateActualIncome(marketCondition);
}

void House::OfferMonth(double marketCondition, float growth, float noise) {
    baseValue = baseValue + AppreciationStepAt(growth, marketCondition);
    ValueAt(marketCondition + noise);
    UpdateActualIncome(marketCondition);
}

double House::GetManagementCost() const {
    return actualIncome * 0.02;
}

double House::GetManagementCostFactor() const {
    return managementCost;
}

double House::BuyProperty(double money) {
    engine::Log::Write("Actual Value: " + engine::NumberText::Of(actualValue));
    return BuyOutright(money);
}

double House::BuyProperty(double money, double marketCondition) {
    return BuyOnLooseMortgage(money, marketCondition, kDownPercent);
}

double House::BuyProperty(double lowerInterestRatePrestige, MortgageList& mortgages, double money,
                          double marketCondition) {
    return BuyOnMortgage(lowerInterestRatePrestige, mortgages, money, marketCondition,
                         kDownPercent);
}

}  // namespace velmor

#pragma once

#include "model/Seam.h"

namespace velmor::support {

// A seam a test steers by setting its fields; installed while it lives.
struct TestSeam : Seam {
    TestSeam() { Install(this); }
    ~TestSeam() override { Install(nullptr); }
    TestSeam(const TestSeam&) = delete;
    TestSeam& operator=(const TestSeam&) = delete;

    double marketCondition = 0.5;
    double userEffectiveMarketingPrestige = 0;
    PrestigeLevels prestige;
    int luckModifier = 0;
    double revenuePecentageModifier = 1.0;
    int bonusRevenueMonthsRemaining = 0;
    int gamesPlayed = 0;

    double MarketCondition() const override { return marketCondition; }
    double UserEffectiveMarketingPrestige() const override {
        return userEffectiveMarketingPrestige;
    }
    PrestigeLevels Prestige() const override { return prestige; }
    int LuckModifier() const override { return luckModifier; }
    double RevenuePecentageModifier() const override { return revenuePecentageModifier; }
    int BonusRevenueMonthsRemaining() const override { return bonusRevenueMonthsRemaining; }
    int GamesPlayed() const override { return gamesPlayed; }
};

}  // namespace velmor::support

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
    double realEstateCheckpoint = 0;
    // How often the model asked for the listing to be rebuilt and the office prompt hidden.
    mutable int refreshLists = 0;
    mutable int noOfficeHidden = 0;

    double MarketCondition() const override { return marketCondition; }
    double UserEffectiveMarketingPrestige() const override {
        return userEffectiveMarketingPrestige;
    }
    PrestigeLevels Prestige() const override { return prestige; }
    int LuckModifier() const override { return luckModifier; }
    double RevenuePecentageModifier() const override { return revenuePecentageModifier; }
    int BonusRevenueMonthsRemaining() const override { return bonusRevenueMonthsRemaining; }
    int GamesPlayed() const override { return gamesPlayed; }
    double RealEstateCheckpoint() const override { return realEstateCheckpoint; }
    void RefreshList() const override { ++refreshLists; }
    void HideNoOffice() const override { ++noOfficeHidden; }
};

}  // namespace velmor::support

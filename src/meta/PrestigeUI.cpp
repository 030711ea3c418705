#include "meta/PrestigeUI.h"

#include "control/GameHandler.h"

#include <string>

#include "engine/NumberText.h"
#include "engine/Preferences.h"

namespace velmor {

namespace {

std::string LevelText(int level) {
    return "Level " + std::to_string(level);
}

std::string CostText(const char* key) {
    double cost = PrestigeUI::CalcUpgradeCost(engine::Preferences::GetInt(key));
    return "Costs " + engine::NumberText::Of(cost) + " Credits";
}

}  // namespace

void PrestigeUI::OnShow() {
    using engine::Preferences;
    const PrestigeLevels p = GameHandler::StoredPrestige();
    StartingMoneyPrestigeLevel = p.StartingMoneyPrestige;
    LowerInterestRatePrestigeLevel = p.LowerInterestRatePrestige;
    HigherDividendPrestigeLevel = p.HigherDividendPrestige;
    HigherRentPrestigeLevel = p.HigherRentPrestige;
    EffectiveMarketingPrestigeLevel = p.EffectiveMarketingPrestige;
    EffectivePropertyManagementPrestigeLevel = p.EffectivePropertyManagementPrestige;
    RealEstateAppreciationPrestigeLevel = p.RealEstateAppreciationPrestige;
    LuckyPrestigeLevel = p.LuckyPrestige;
    credits = static_cast<double>(Preferences::GetFloat("Credits"));
    ShowCredits();
    UpdateUi();
    // The costs are filled on showing too, so the screen never opens with empty prices.
    UpdateCosts();
}

void PrestigeUI::UpdateUi() {
    StartingMoneyPrestige.text = LevelText(StartingMoneyPrestigeLevel);
    LowerInterestRatePrestige.text = LevelText(LowerInterestRatePrestigeLevel);
    HigherRentPrestige.text = LevelText(HigherRentPrestigeLevel);
    RealEstateAppreciationPrestige.text = LevelText(RealEstateAppreciationPrestigeLevel);
    EffectivePropertyManagementPrestige.text = LevelText(EffectivePropertyManagementPrestigeLevel);
    HigherDividendPrestige.text = LevelText(HigherDividendPrestigeLevel);
    EffectiveMarketingPrestige.text = LevelText(EffectiveMarketingPrestigeLevel);
    LuckyPrestige.text = LevelText(LuckyPrestigeLevel);
}

void PrestigeUI::UpdateCosts() {
    costStartingMoney.text = CostText("StartingMoneyPrestige");
    costLowerInterest.text = CostText("LowerInterestRatePrestige");
    costHigherRent.text = CostText("HigherRentPrestige");
    costRealEstate.text = CostText("RealEstateAppreciationPrestige");
    costEffectiveManagement.text = CostText("EffectivePropertyManagementPrestige");
    costHigherDividends.text = CostText("HigherDividendPrestige");
    costEffectiveMarketing.text = CostText("EffectiveMarketingPrestige");
    costLucky.text = CostText("LuckyPrestige");
    ShowCredits();
}

double PrestigeUI::CalcUpgradeCost(int level) {
    int n = level / 2;
    double previous = 1.0;  // f(0)
    double current = 1.0;   // f(1)
    for (int k = 1; k <= n; ++k) {
        double next = current + previous;
        previous = current;
        current = next;
    }
    return current;
}

void PrestigeUI::ShowCredits() {
    // Converted to a 32-bit whole number toward zero; out-of-range balances are clamped
    // first so the conversion is always defined.
    double clamped = credits;
    if (!(clamped > -2147483648.0)) {
        clamped = clamped != clamped ? 0.0 : -2147483648.0;
    }
    if (clamped > 2147483647.0) {
        clamped = 2147483647.0;
    }
    Credits.text = std::to_string(static_cast<int>(clamped));
}

void PrestigeUI::Upgrade(const char* key, int& level, engine::Text& label) {
    double cost = CalcUpgradeCost(level);
    if (credits < cost) {
        return;
    }
    credits -= cost;
    level += 1;
    engine::Preferences::SetFloat("Credits", static_cast<float>(credits));
    engine::Preferences::SetInt(key, level);
    engine::Preferences::Save();
    label.text = LevelText(level);
    UpdateCosts();
}

void PrestigeUI::UpgradeStartingMoneyPrestige() {
    Upgrade("StartingMoneyPrestige", StartingMoneyPrestigeLevel, StartingMoneyPrestige);
}

void PrestigeUI::UpgradeLowerInterestRatePrestige() {
    Upgrade("LowerInterestRatePrestige", LowerInterestRatePrestigeLevel, LowerInterestRatePrestige);
}

void PrestigeUI::UpgradeHigherDividendPrestige() {
    Upgrade("HigherDividendPrestige", HigherDividendPrestigeLevel, HigherDividendPrestige);
}

void PrestigeUI::UpgradeHigherRentPrestige() {
    Upgrade("HigherRentPrestige", HigherRentPrestigeLevel, HigherRentPrestige);
}

void PrestigeUI::UpgradeEffectiveMarketingPrestige() {
    Upgrade("EffectiveMarketingPrestige", EffectiveMarketingPrestigeLevel,
            EffectiveMarketingPrestige);
}

void PrestigeUI::UpgradeEffectivePropertyManagementPrestige() {
    Upgrade("EffectivePropertyManagementPrestige", EffectivePropertyManagementPrestigeLevel,
            EffectivePropertyManagementPrestige);
}

void PrestigeUI::UpgradeRealEstateAppreciationPrestige() {
    Upgrade("RealEstateAppreciationPrestige", RealEstateAppreciationPrestigeLevel,
            RealEstateAppreciationPrestige);
}

void PrestigeUI::UpgradeLuckyPrestige() {
    Upgrade("LuckyPrestige", LuckyPrestigeLevel, LuckyPrestige);
}

}  // namespace velmor

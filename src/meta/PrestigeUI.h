#pragma once

#include "engine/Component.h"
#include "engine/Text.h"

namespace velmor {

// The prestige screen: credits earned at the end of games buy permanent levels of eight
// upgrades. The static fields are the screen's working copy of the stored balance and
// levels, reloaded every time the screen is shown.
class PrestigeUI : public engine::Component {
  public:
    static inline int StartingMoneyPrestigeLevel = 0;
    static inline int LowerInterestRatePrestigeLevel = 0;
    static inline int HigherDividendPrestigeLevel = 0;
    static inline int HigherRentPrestigeLevel = 0;
    static inline int EffectiveMarketingPrestigeLevel = 0;
    static inline int EffectivePropertyManagementPrestigeLevel = 0;
    static inline int RealEstateAppreciationPrestigeLevel = 0;
    static inline int LuckyPrestigeLevel = 0;
    static inline double credits = 0.0;

    engine::Text StartingMoneyPrestige;
    engine::Text LowerInterestRatePrestige;
    engine::Text HigherRentPrestige;
    engine::Text RealEstateAppreciationPrestige;
    engine::Text EffectivePropertyManagementPrestige;
    engine::Text HigherDividendPrestige;
    engine::Text EffectiveMarketingPrestige;
    engine::Text LuckyPrestige;
    engine::Text Credits;
    engine::Text costStartingMoney;
    engine::Text costLowerInterest;
    engine::Text costHigherRent;
    engine::Text costRealEstate;
    engine::Text costEffectiveManagement;
    engine::Text costHigherDividends;
    engine::Text costEffectiveMarketing;
    engine::Text costLucky;

    // Sets every level label to "Level " and its level.
    void UpdateUi();
    // Sets every cost label from the stored levels, then the balance label.
    void UpdateCosts();
    // The price of raising an upgrade from this level to the next: a Fibonacci number
    // that advances every second level (1, 1, 2, 2, 3, 3, 5, 5, ...).
    static double CalcUpgradeCost(int level);

    // One level of an upgrade, when the balance covers it; otherwise nothing happens.
    void UpgradeStartingMoneyPrestige();
    void UpgradeLowerInterestRatePrestige();
    void UpgradeHigherDividendPrestige();
    void UpgradeHigherRentPrestige();
    void UpgradeEffectiveMarketingPrestige();
    void UpgradeEffectivePropertyManagementPrestige();
    void UpgradeRealEstateAppreciationPrestige();
    void UpgradeLuckyPrestige();

  protected:
    // Loads the balance and levels, fills the labels, and the costs as well.
    void OnShow() override;

  private:
    void Upgrade(const char* key, int& level, engine::Text& label);
    void ShowCredits();
};

}  // namespace velmor

#pragma once

#include "engine/Component.h"
#include "engine/Context.h"
#include "engine/Text.h"
#include "model/PrestigeKind.h"

namespace velmor {

// The prestige screen: credits earned at the end of games buy permanent levels of eight
// upgrades. The fields below are the screen's working copy of the stored balance and
// levels, reloaded every time the screen is shown; the session keeps them between the
// screen's instances.
class PrestigeUI : public engine::Component {
    struct Held {
        PrestigeLevels levels;
        double credits = 0.0;
    };
    template <auto Level>
    using LevelOf = engine::HeldMember<&Held::levels, Level>;

  public:
    static constexpr engine::HeldMember<&Held::levels> levels{};
    // Each of them by its own name.
    static constexpr LevelOf<&PrestigeLevels::StartingMoneyPrestige> StartingMoneyPrestigeLevel{};
    static constexpr LevelOf<&PrestigeLevels::LowerInterestRatePrestige>
        LowerInterestRatePrestigeLevel{};
    static constexpr LevelOf<&PrestigeLevels::HigherDividendPrestige> HigherDividendPrestigeLevel{};
    static constexpr LevelOf<&PrestigeLevels::HigherRentPrestige> HigherRentPrestigeLevel{};
    static constexpr LevelOf<&PrestigeLevels::EffectiveMarketingPrestige>
        EffectiveMarketingPrestigeLevel{};
    static constexpr LevelOf<&PrestigeLevels::EffectivePropertyManagementPrestige>
        EffectivePropertyManagementPrestigeLevel{};
    static constexpr LevelOf<&PrestigeLevels::RealEstateAppreciationPrestige>
        RealEstateAppreciationPrestigeLevel{};
    static constexpr LevelOf<&PrestigeLevels::LuckyPrestige> LuckyPrestigeLevel{};
    static constexpr engine::HeldMember<&Held::credits> credits{};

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

    // An upgrade's level and cost labels.
    engine::Text& LevelLabel(const PrestigeKind& kind);
    engine::Text& CostLabel(const PrestigeKind& kind);

    // One level of an upgrade, when the balance covers it; otherwise nothing happens.
    void Upgrade(const PrestigeKind& kind);
    void UpgradeStartingMoneyPrestige() {
        Upgrade(PrestigeKindOf(&PrestigeLevels::StartingMoneyPrestige));
    }
    void UpgradeLowerInterestRatePrestige() {
        Upgrade(PrestigeKindOf(&PrestigeLevels::LowerInterestRatePrestige));
    }
    void UpgradeHigherDividendPrestige() {
        Upgrade(PrestigeKindOf(&PrestigeLevels::HigherDividendPrestige));
    }
    void UpgradeHigherRentPrestige() {
        Upgrade(PrestigeKindOf(&PrestigeLevels::HigherRentPrestige));
    }
    void UpgradeEffectiveMarketingPrestige() {
        Upgrade(PrestigeKindOf(&PrestigeLevels::EffectiveMarketingPrestige));
    }
    void UpgradeEffectivePropertyManagementPrestige() {
        Upgrade(PrestigeKindOf(&PrestigeLevels::EffectivePropertyManagementPrestige));
    }
    void UpgradeRealEstateAppreciationPrestige() {
        Upgrade(PrestigeKindOf(&PrestigeLevels::RealEstateAppreciationPrestige));
    }
    void UpgradeLuckyPrestige() { Upgrade(PrestigeKindOf(&PrestigeLevels::LuckyPrestige)); }

  protected:
    // Loads the balance and levels, fills the labels, and the costs as well.
    void OnShow() override;

  private:
    void ShowCredits();
};

}  // namespace velmor

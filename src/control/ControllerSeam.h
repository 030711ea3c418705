#pragma once

#include "model/Seam.h"

namespace velmor {

// What the game reads from and tells the process around it, as the game controller
// keeps it: the current game, the prestige levels in force, the revenue modifiers, the
// finished-games count in the preference store, and the screens that show what happened.
class ControllerSeam : public Seam {
  public:
    double MarketCondition() const override;
    double UserEffectiveMarketingPrestige() const override;
    PrestigeLevels Prestige() const override;
    int LuckModifier() const override;
    double RevenuePecentageModifier() const override;
    int BonusRevenueMonthsRemaining() const override;
    int GamesPlayed() const override;
    double RealEstateCheckpoint() const override;

    void RefreshList() const override;
    void HideNoOffice() const override;
    void UpdateRevenueBoostText() const override;
    void ShowRandomEvent(bool good, const std::string& text, double amount) const override;
    void ShowElimination(const std::string& text) const override;
    void Eliminated() const override;
    void SetAILeader(const std::string& name) const override;
    void GameOver(double credits, bool won, int rank) const override;
    void SaveGame() const override;
    void SaveGameOnQuit() const override;
};

}  // namespace velmor

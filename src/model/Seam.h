#pragma once

#include <string>

namespace velmor {

// The prestige levels bought between games, as the game controller holds them for the
// game being built. Each has its row in kPrestigeKinds (model/PrestigeKind.h).
struct PrestigeLevels {
    int StartingMoneyPrestige = 0;
    int LowerInterestRatePrestige = 0;
    int HigherDividendPrestige = 0;
    int HigherRentPrestige = 0;
    int EffectiveMarketingPrestige = 0;
    int EffectivePropertyManagementPrestige = 0;
    int RealEstateAppreciationPrestige = 0;
    int LuckyPrestige = 0;
};

// What the simulation needs of the world around one game: state that the game
// controller keeps in its session. The controller installs its own; tests install one they
// steer. With none installed the model sees a starting program: a neutral market, no
// prestige, no finished games.
class Seam {
  public:
    virtual ~Seam() = default;

    // The market condition of the game in progress (0 to 1).
    virtual double MarketCondition() const { return 0.5; }
    // The marketing prestige of the user of the game in progress.
    virtual double UserEffectiveMarketingPrestige() const { return 0; }
    // The prestige levels in force, copied by a new user.
    virtual PrestigeLevels Prestige() const { return {}; }
    // Extra luck a new user gets on top of its level.
    virtual int LuckModifier() const { return 0; }
    // The factor on the user's monthly business and rent income.
    virtual double RevenuePecentageModifier() const { return 1.0; }
    // Months of revenue boost left; above 0 the user's income is worth a quarter more.
    virtual int BonusRevenueMonthsRemaining() const { return 0; }
    // The number of games the player has finished.
    virtual int GamesPlayed() const { return 0; }
    // The user's wealth tier in the game in progress (0 to 7), 0 with no game.
    virtual double RealEstateCheckpoint() const { return 0; }

    // The offers on the market changed: the listing is rebuilt.
    virtual void RefreshList() const {}
    // The user bought a management office: its panel stops asking for one.
    virtual void HideNoOffice() const {}

    // A month of revenue boost is used up.
    virtual void UpdateRevenueBoostText() const {}
    // A random event struck: its banner shows the sentence and the amount won (or, when
    // negative, lost), and the game pauses until the banner is dismissed.
    virtual void ShowRandomEvent(bool /*good*/, const std::string& /*text*/,
                                 double /*amount*/) const {}
    // An opponent was eliminated: its banner, and the net-worth graph redrawn.
    virtual void ShowElimination(const std::string& /*text*/) const {}
    virtual void Eliminated() const {}
    // The richest opponent's name, for the display.
    virtual void SetAILeader(const std::string& /*name*/) const {}
    // The game is over: the controller pays the credits and prepares the next game.
    virtual void GameOver(double /*credits*/, bool /*won*/, int /*rank*/) const {}
    // The yearly save of the game in progress, written in the background.
    virtual void SaveGame() const {}
    // The game in progress saved at once, as the program goes to the background or quits.
    virtual void SaveGameOnQuit() const {}

    // The seam in force on this thread.
    static const Seam& Get();
    // Installs a seam on this thread (nullptr puts back the default). The caller keeps it
    // alive while it is installed.
    static void Install(const Seam* seam);
};

}  // namespace velmor

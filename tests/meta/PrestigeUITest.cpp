/*
 * Checks the screen where prestige levels are bought with credits. Showing it loads the levels and
 * the balance from the preferences and fills the labels; a purchase takes the cost from the
 * balance, raises one level, rewrites its labels and flushes the result to disk. Levels and
 * credits live outside the screen object, so the fixture clears them around each test and points
 * the preferences at a file in a temporary folder. The table in Rows lets one loop cover all eight
 * upgrades.
 */
#include "meta/PrestigeUI.h"

#include "engine/Preferences.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace velmor {
namespace {

class PrestigeUITest : public testing::Test {
  protected:
    void SetUp() override {
        engine::Preferences::Use(file_);
        ResetLevels();
    }
    void TearDown() override {
        // TearDown runs before the members are destroyed, so the preferences have let go of the
        // file by the time temp_ goes.
        engine::Preferences::UseMemoryOnly();
        ResetLevels();
    }
    // Resets each level by name, so a new upgrade needs a line here too or it escapes the reset.
    static void ResetLevels() {
        PrestigeUI::StartingMoneyPrestigeLevel = 0;
        PrestigeUI::LowerInterestRatePrestigeLevel = 0;
        PrestigeUI::HigherDividendPrestigeLevel = 0;
        PrestigeUI::HigherRentPrestigeLevel = 0;
        PrestigeUI::EffectiveMarketingPrestigeLevel = 0;
        PrestigeUI::EffectivePropertyManagementPrestigeLevel = 0;
        PrestigeUI::RealEstateAppreciationPrestigeLevel = 0;
        PrestigeUI::LuckyPrestigeLevel = 0;
        PrestigeUI::credits = 0.0;
    }
    // Shows the screen with this stored balance.
    void ShowWith(float balance) {
        // Stored before Show, which loads the balance from the preferences; setting credits
        // directly would be overwritten there.
        engine::Preferences::SetFloat("Credits", balance);
        screen_.Show();
    }

    // Must stay declared above file_, whose initializer uses it, because members are initialised
    // in declaration order.
    support::TempFolder temp_{"prestige"};
    std::filesystem::path file_ = temp_ / "prefs.json";
    PrestigeUI screen_;
};

// One row per upgrade: its key, its purchase, its labels and its level as the session keeps it.
struct Row {
    // The preference key the level is stored under, also used to name the row in failure messages.
    const char* key;
    // This and the label fields are pointers to members, so a row is tied to no screen and is
    // applied as screen_.*row.level.
    void (PrestigeUI::*buy)();
    engine::Text PrestigeUI::*level;
    engine::Text PrestigeUI::*cost;
    // Points into PrestigeLevels and not into the screen, so it is applied to
    // PrestigeUI::levels.get().
    int PrestigeLevels::*staticLevel;
};

const std::vector<Row>& Rows() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<Row> rows = {
        {"StartingMoneyPrestige", &PrestigeUI::UpgradeStartingMoneyPrestige,
         &PrestigeUI::StartingMoneyPrestige, &PrestigeUI::costStartingMoney,
         &PrestigeLevels::StartingMoneyPrestige},
        {"LowerInterestRatePrestige", &PrestigeUI::UpgradeLowerInterestRatePrestige,
         &PrestigeUI::LowerInterestRatePrestige, &PrestigeUI::costLowerInterest,
         &PrestigeLevels::LowerInterestRatePrestige},
        {"HigherDividendPrestige", &PrestigeUI::UpgradeHigherDividendPrestige,
         &PrestigeUI::HigherDividendPrestige, &PrestigeUI::costHigherDividends,
         &PrestigeLevels::HigherDividendPrestige},
        {"HigherRentPrestige", &PrestigeUI::UpgradeHigherRentPrestige,
         &PrestigeUI::HigherRentPrestige, &PrestigeUI::costHigherRent,
         &PrestigeLevels::HigherRentPrestige},
        {"EffectiveMarketingPrestige", &PrestigeUI::UpgradeEffectiveMarketingPrestige,
         &PrestigeUI::EffectiveMarketingPrestige, &PrestigeUI::costEffectiveMarketing,
         &PrestigeLevels::EffectiveMarketingPrestige},
        {"EffectivePropertyManagementPrestige",
         &PrestigeUI::UpgradeEffectivePropertyManagementPrestige,
         &PrestigeUI::EffectivePropertyManagementPrestige, &PrestigeUI::costEffectiveManagement,
         &PrestigeLevels::EffectivePropertyManagementPrestige},
        {"RealEstateAppreciationPrestige", &PrestigeUI::UpgradeRealEstateAppreciationPrestige,
         &PrestigeUI::RealEstateAppreciationPrestige, &PrestigeUI::costRealEstate,
         &PrestigeLevels::RealEstateAppreciationPrestige},
        {"LuckyPrestige", &PrestigeUI::UpgradeLuckyPrestige, &PrestigeUI::LuckyPrestige,
         &PrestigeUI::costLucky, &PrestigeLevels::LuckyPrestige},
    };
    return rows;
}

TEST(PrestigeCostTest, AdvancesAlongFibonacciEverySecondLevel) {
    struct Case {
        int level;
        double cost;
    };
    // With F(1) = F(2) = 1, the cost is F(level / 2 + 2) in whole division: level 13 gives F(8) =
    // 21, and levels 40 and 41 both give F(22) = 17711.
    for (const Case& c : std::vector<Case>{{0, 1},
                                           {1, 1},
                                           {2, 2},
                                           {3, 2},
                                           {4, 3},
                                           {5, 3},
                                           {6, 5},
                                           {8, 8},
                                           {10, 13},
                                           {13, 21},
                                           {40, 17711},
                                           {41, 17711}}) {
        EXPECT_EQ(PrestigeUI::CalcUpgradeCost(c.level), c.cost) << "level " << c.level;
    }
}

TEST(PrestigeCostTest, TheFirstTenLevelsCost38) {
    double total = 0;
    for (int level = 0; level < 10; ++level) {
        total += PrestigeUI::CalcUpgradeCost(level);
    }
    // Five pairs of levels: 2 * (1 + 1 + 0) covers none of the later steps, so the sum runs
    // 1+1+2+2+3+3+5+5+8+8.
    EXPECT_EQ(total, 38);
}

TEST_F(PrestigeUITest, AFreshProfileShowsLevelZeroEverywhereAndCostsOfOne) {
    // Nothing has been stored yet, so each level and the balance must fall back to zero.
    screen_.Show();
    for (const Row& row : Rows()) {
        EXPECT_EQ((screen_.*row.level).text, "Level 0") << row.key;
        EXPECT_EQ((screen_.*row.cost).text, "Costs 1 Credits") << row.key;
    }
    EXPECT_EQ(screen_.Credits.text, "0");
}

TEST_F(PrestigeUITest, ShowingLoadsTheStoredLevelsAndTruncatedBalance) {
    engine::Preferences::SetInt("HigherRentPrestige", 3);
    engine::Preferences::SetInt("LuckyPrestige", 40);
    ShowWith(2.75f);
    EXPECT_EQ(PrestigeUI::HigherRentPrestigeLevel, 3);
    EXPECT_EQ(screen_.HigherRentPrestige.text, "Level 3");
    EXPECT_EQ(screen_.costHigherRent.text, "Costs 2 Credits");
    EXPECT_EQ(screen_.costLucky.text, "Costs 17711 Credits");
    EXPECT_EQ(screen_.Credits.text, "2");
    // Only the label is cut to 2; the balance keeps its fraction.
    EXPECT_DOUBLE_EQ(PrestigeUI::credits, 2.75);
}

TEST_F(PrestigeUITest, EveryPurchaseStoresItsLevelAndTheBalanceAndFlushes) {
    for (const Row& row : Rows()) {
        // Puts the balance back to 10 for each row. Levels bought earlier stay, but each row buys
        // a different upgrade, so its own level still goes from 0 to 1.
        ShowWith(10.0f);
        (screen_.*row.buy)();
        EXPECT_EQ(PrestigeUI::levels.get().*row.staticLevel, 1) << row.key;
        EXPECT_EQ((screen_.*row.level).text, "Level 1") << row.key;
        // Levels 0 and 1 cost the same, so this label reads as it did before the purchase.
        EXPECT_EQ((screen_.*row.cost).text, "Costs 1 Credits") << row.key;
        EXPECT_EQ(screen_.Credits.text, "9") << row.key;

        // A second store opened on the same file sees only what was written out, so a purchase
        // that stopped at memory would fail here.
        engine::PreferenceStore onDisk(file_);
        EXPECT_EQ(onDisk.GetInt(row.key), 1) << row.key;
        EXPECT_EQ(onDisk.GetFloat("Credits"), 9.0f) << row.key;
        screen_.Hide();
    }
}

TEST_F(PrestigeUITest, BalancesAgainstTheFirstCost) {
    struct Case {
        float balance;
        int level;
        const char* shown;
    };
    // A balance equal to the cost is enough, 0.9 is refused although it also shows as 0, and 1.5
    // leaves half a credit that the label drops.
    for (const Case& c : std::vector<Case>{{1.0f, 1, "0"}, {0.9f, 0, "0"}, {1.5f, 1, "0"}}) {
        // Removes the level stored by the previous case, which Show would otherwise load as the
        // starting point.
        engine::Preferences::DeleteAll();
        ShowWith(c.balance);
        screen_.UpgradeStartingMoneyPrestige();
        EXPECT_EQ(PrestigeUI::StartingMoneyPrestigeLevel, c.level) << c.balance;
        EXPECT_EQ(screen_.Credits.text, c.shown) << c.balance;
        EXPECT_EQ(screen_.StartingMoneyPrestige.text, "Level " + std::to_string(c.level));
        screen_.Hide();
    }
}

TEST_F(PrestigeUITest, ARefusedPurchaseChangesNothing) {
    ShowWith(0.9f);
    // A text the screen would not write itself, so a refused purchase that still refreshed the
    // label would be noticed.
    screen_.costLucky.text = "untouched";
    screen_.UpgradeLuckyPrestige();
    EXPECT_EQ(screen_.costLucky.text, "untouched");
    // Neither the live preferences nor the file may gain the key, not even with a level of 0.
    EXPECT_FALSE(engine::Preferences::HasKey("LuckyPrestige"));
    EXPECT_FALSE(engine::PreferenceStore(file_).HasKey("LuckyPrestige"));
}

TEST_F(PrestigeUITest, RepeatedPurchasesChargeTheRisingCosts) {
    ShowWith(100.0f);
    double before = PrestigeUI::credits;
    std::vector<double> charged;
    for (int i = 0; i < 8; ++i) {
        screen_.UpgradeHigherDividendPrestige();
        charged.push_back(before - PrestigeUI::credits);
        before = PrestigeUI::credits;
    }
    // The charges for levels 0 to 7 add up to 22, which leaves 78 of the 100 credits.
    EXPECT_EQ(charged, (std::vector<double>{1, 1, 2, 2, 3, 3, 5, 5}));
    EXPECT_EQ(screen_.HigherDividendPrestige.text, "Level 8");
    EXPECT_EQ(screen_.costHigherDividends.text, "Costs 8 Credits");
    EXPECT_EQ(screen_.Credits.text, "78");
    EXPECT_EQ(engine::PreferenceStore(file_).GetInt("HigherDividendPrestige"), 8);
}

TEST_F(PrestigeUITest, APayoutWhileHiddenShowsOnTheNextShowing) {
    ShowWith(1.0f);
    screen_.Hide();
    // Changes the stored balance behind the hidden screen, so Show has to load it again and not
    // reuse the 1 it read before.
    engine::Preferences::SetFloat("Credits", 42.0f);
    screen_.Show();
    EXPECT_EQ(screen_.Credits.text, "42");
}

}  // namespace
}  // namespace velmor

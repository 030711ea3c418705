/*
 * Shows the upgrades and sells them. OnShow loads the levels and balance into the working copy and
 * fills the labels; Upgrade charges that copy, stores the result and refreshes what changed. Level
 * labels read the working copy but cost labels read the preferences, so a new level must be stored
 * before UpdateCosts runs. A kind's position in kPrestigeKinds also selects its row in kLabels.
 */
#include "meta/PrestigeUI.h"

#include "control/GameHandler.h"

#include <array>
#include <cstddef>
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

// Each upgrade's labels on the screen.
struct Labels {
    // Pointers to members let one constant table serve every screen instance. This one is used
    // only by the compile-time order check.
    int PrestigeLevels::*kind;
    engine::Text PrestigeUI::*level;
    engine::Text PrestigeUI::*cost;
};

constexpr std::array<Labels, kPrestigeKinds.size()> kLabels{{
    {&PrestigeLevels::StartingMoneyPrestige, &PrestigeUI::StartingMoneyPrestige,
     &PrestigeUI::costStartingMoney},
    {&PrestigeLevels::LowerInterestRatePrestige, &PrestigeUI::LowerInterestRatePrestige,
     &PrestigeUI::costLowerInterest},
    {&PrestigeLevels::HigherDividendPrestige, &PrestigeUI::HigherDividendPrestige,
     &PrestigeUI::costHigherDividends},
    {&PrestigeLevels::HigherRentPrestige, &PrestigeUI::HigherRentPrestige,
     &PrestigeUI::costHigherRent},
    {&PrestigeLevels::EffectiveMarketingPrestige, &PrestigeUI::EffectiveMarketingPrestige,
     &PrestigeUI::costEffectiveMarketing},
    {&PrestigeLevels::EffectivePropertyManagementPrestige,
     &PrestigeUI::EffectivePropertyManagementPrestige, &PrestigeUI::costEffectiveManagement},
    {&PrestigeLevels::RealEstateAppreciationPrestige, &PrestigeUI::RealEstateAppreciationPrestige,
     &PrestigeUI::costRealEstate},
    {&PrestigeLevels::LuckyPrestige, &PrestigeUI::LuckyPrestige, &PrestigeUI::costLucky},
}};

// The labels of a kind are found by its index in the kinds' table.
constexpr bool LabelsFollowTheKinds() {
    for (std::size_t i = 0; i < kLabels.size(); ++i) {
        if (kLabels[i].kind != kPrestigeKinds[i].level) {
            return false;
        }
    }
    return true;
}
// Reordering one table alone stops the build. So does a missing row, whose null pointer matches no
// kind.
static_assert(LabelsFollowTheKinds());

const Labels& LabelsOf(const PrestigeKind& kind) {
    // The index comes from the address, so the argument must be an element of kPrestigeKinds
    // itself, never a copy.
    return kLabels[static_cast<std::size_t>(&kind - kPrestigeKinds.data())];
}

}  // namespace

void PrestigeUI::OnShow() {
    levels = GameHandler::StoredPrestige();
    credits = static_cast<double>(engine::Preferences::GetFloat("Credits"));
    ShowCredits();
    UpdateUi();
    // The costs are filled on showing too, so the screen never opens with empty prices.
    UpdateCosts();
}

engine::Text& PrestigeUI::LevelLabel(const PrestigeKind& kind) {
    return this->*LabelsOf(kind).level;
}

engine::Text& PrestigeUI::CostLabel(const PrestigeKind& kind) {
    return this->*LabelsOf(kind).cost;
}

void PrestigeUI::UpdateUi() {
    for (const PrestigeKind& kind : kPrestigeKinds) {
        LevelLabel(kind).text = LevelText(levels.get().*kind.level);
    }
}

void PrestigeUI::UpdateCosts() {
    for (const PrestigeKind& kind : kPrestigeKinds) {
        CostLabel(kind).text = CostText(kind.key);
    }
    ShowCredits();
}

double PrestigeUI::CalcUpgradeCost(int level) {
    // Whole-number division gives two levels the same price: level 5 gives n = 2, and the loop
    // goes from 1 to 2 to 3, so the cost is 3. Levels 0 and 1 skip the loop and cost 1.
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
    // Written as a negation so that NaN, which fails every ordered comparison, enters here as well
    // and is shown as 0.
    if (!(clamped > -2147483648.0)) {
        clamped = clamped != clamped ? 0.0 : -2147483648.0;
    }
    if (clamped > 2147483647.0) {
        clamped = 2147483647.0;
    }
    Credits.text = std::to_string(static_cast<int>(clamped));
}

void PrestigeUI::Upgrade(const PrestigeKind& kind) {
    // A reference into the working copy, so the increment below changes the held level itself.
    int& level = levels.get().*kind.level;
    double cost = CalcUpgradeCost(level);
    // A balance equal to the cost is enough. At level 3 with 5 credits the cost is 2, leaving 3
    // credits and level 4, whose next cost is 3.
    if (credits < cost) {
        return;
    }
    credits -= cost;
    level += 1;
    // Stored in single precision, which holds every whole number exactly only up to 16777216.
    engine::Preferences::SetFloat("Credits", static_cast<float>(credits));
    engine::Preferences::SetInt(kind.key, level);
    // Called after both values are set, so the charge and the level it paid for are saved
    // together.
    engine::Preferences::Save();
    LevelLabel(kind).text = LevelText(level);
    UpdateCosts();
}

}  // namespace velmor

#pragma once

#include <array>

#include "model/Player.h"
#include "model/Seam.h"

namespace velmor {

// One of the eight upgrades bought with credits between games. Everything that keeps or
// shows the eight levels walks `kPrestigeKinds`, so a level is never left out of one of
// them.
struct PrestigeKind {
    // The preference key of the bought level; also the name of the player's level, as
    // the save file records it.
    const char* key;
    // The level's name in the game-state report.
    const char* name;
    // The title of the level's row on the prestige page.
    const char* title;
    // The bought level, as the controller holds it for the game being built.
    int PrestigeLevels::*level;
    // The player's level in a game.
    double Player::*saved;
};

// The eight kinds in the order the game keeps them: the save file's member order and
// the order of an opponent's draws.
inline constexpr std::array<PrestigeKind, 8> kPrestigeKinds{{
    {"StartingMoneyPrestige", "StartingMoney", "Starting money",
     &PrestigeLevels::StartingMoneyPrestige, &Player::StartingMoneyPrestige},
    {"LowerInterestRatePrestige", "LowerInterestRate", "Lower interest rates",
     &PrestigeLevels::LowerInterestRatePrestige, &Player::LowerInterestRatePrestige},
    {"HigherDividendPrestige", "HigherDividend", "Higher dividends",
     &PrestigeLevels::HigherDividendPrestige, &Player::HigherDividendPrestige},
    {"HigherRentPrestige", "HigherRent", "Higher rent", &PrestigeLevels::HigherRentPrestige,
     &Player::HigherRentPrestige},
    {"EffectiveMarketingPrestige", "EffectiveMarketing", "Effective marketing",
     &PrestigeLevels::EffectiveMarketingPrestige, &Player::EffectiveMarketingPrestige},
    {"EffectivePropertyManagementPrestige", "EffectivePropertyManagement", "Property management",
     &PrestigeLevels::EffectivePropertyManagementPrestige,
     &Player::EffectivePropertyManagementPrestige},
    {"RealEstateAppreciationPrestige", "RealEstateAppreciation", "Real-estate appreciation",
     &PrestigeLevels::RealEstateAppreciationPrestige, &Player::RealEstateAppreciationPrestige},
    {"LuckyPrestige", "Lucky", "Luck", &PrestigeLevels::LuckyPrestige, &Player::LuckyPrestige},
}};

// A level added to PrestigeLevels needs its row above.
static_assert(sizeof(PrestigeLevels) == kPrestigeKinds.size() * sizeof(int));

// The kind whose bought level is this member, found while compiling.
consteval const PrestigeKind& PrestigeKindOf(int PrestigeLevels::*level) {
    for (const PrestigeKind& kind : kPrestigeKinds) {
        if (kind.level == level) {
            return kind;
        }
    }
    throw "a level without its row in kPrestigeKinds";
}

}  // namespace velmor

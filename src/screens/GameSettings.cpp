/*
 * Turns the chosen dropdown entry into the preferences for a new game and describes an entry in
 * words. Both go through DifficultyOf and OpponentsOf, so text and stored values agree: entry 3 is
 * difficulty 2 with 25 opponents.
 */
#include "screens/GameSettings.h"

#include <string>
#include <vector>

#include "control/GameHandler.h"
#include "control/Truncate.h"
#include "engine/Preferences.h"
#include "model/Player.h"

namespace velmor {

GameSettings::~GameSettings() {
    if (instance == this) {
        instance = nullptr;
    }
}

void GameSettings::Wake() {
    instance = this;
    // Options already present are kept. Only the position is saved later, so their order has to
    // match the entry numbers.
    if (difficulty != nullptr && difficulty->Options().empty()) {
        difficulty->SetOptions(
            std::vector<std::string>(kDifficultyLabels.begin(), kDifficultyLabels.end()));
    }
}

void GameSettings::SaveSettings() {
    if (difficulty == nullptr) {
        return;
    }
    const int i = difficulty->Value();
    engine::Preferences::SetInt("Difficulty", DifficultyOf(i));
    engine::Preferences::SetInt("numAIs", OpponentsOf(i));
    engine::Preferences::Save();
}

std::string GameSettings::EntryHelp(int entry) {
    const int difficulty = DifficultyOf(entry);
    // Adding 0.5 makes the truncating cast round to the nearest percent: a factor of 0.876 gives
    // 88.1 and so 88.
    const int revenue = static_cast<int>(GameHandler::RevenueFactor(difficulty) * 100 + 0.5);
    std::string help = std::to_string(OpponentsOf(entry)) + " opponents; ";
    if (difficulty == -1) {
        help += "nobody is ever eliminated";
    } else {
        // Strength against the gentlest opponents, the sandbox's.
        const double strength = Player::DifficultyWeight(difficulty) / Player::DifficultyWeight(-1);
        help += "the poorest player is eliminated every 1 January; opponents are " +
                Truncate::AddCommas(strength) + " times as strong as in a sandbox game";
    }
    return help + "; your dividends and rents pay " + std::to_string(revenue) + " %.";
}

}  // namespace velmor

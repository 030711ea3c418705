/*
 * Reads the stored statistics again at each OnShow and keeps no copy besides the label texts, so
 * figures changed in the meantime appear at the next showing.
 */
#include "meta/ProfileScreen.h"

#include <string>

#include "control/Truncate.h"
#include "engine/Preferences.h"

namespace velmor {

void ProfileScreen::OnShow() {
    using engine::Preferences;
    gamesPlayed.text = std::to_string(Preferences::GetInt("gamesPlayed"));
    netWorth.text =
        Truncate::CalcPrice(static_cast<double>(Preferences::GetFloat("highestNetWorth")));
    difficultyWon.text = Preferences::GetString("highestDifficultyWon");
    playersEliminated.text = std::to_string(Preferences::GetInt("playersEliminated"));
}

}  // namespace velmor

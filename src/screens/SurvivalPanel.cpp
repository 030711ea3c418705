/*
 * Works out how the user stands against the opponents and words it for the screen. Of derives a
 * Standing from the game and the number of games played and changes neither; Refresh turns it into
 * three texts and their colours. The news log uses Of and Ordinal too, so a change to them also
 * alters its sentence for the new year.
 */
#include "screens/SurvivalPanel.h"

#include "screens/NewsLog.h"

#include <cmath>

#include "control/GameHandler.h"
#include "control/Truncate.h"
#include "engine/Preferences.h"

namespace velmor {

namespace {

std::string Money(double x) {
    return NewsLog::SignedMoney(x);
}

}  // namespace

std::string SurvivalPanel::Ordinal(int n) {
    const int tens = n % 100;
    const char* suffix = "th";
    // 11, 12 and 13 keep "th" in every hundred: 111 gives "111th", but 121 gives "121st".
    if (tens < 11 || tens > 13) {
        switch (n % 10) {
            case 1:
                suffix = "st";
                break;
            case 2:
                suffix = "nd";
                break;
            case 3:
                suffix = "rd";
                break;
            default:
                break;
        }
    }
    return std::to_string(n) + suffix;
}

SurvivalPanel::Standing SurvivalPanel::Of(const Game& game, int gamesPlayed) {
    Standing s;
    const double mine = game.user.GetWorth();
    s.participants = static_cast<int>(game.AIs.size()) + 1;
    const Player* poorest = nullptr;
    for (const Player& opponent : game.AIs) {
        // Only a strictly richer opponent costs a place, so equal worths leave the user ahead.
        if (opponent.GetWorth() > mine) {
            ++s.rank;
        }
        if (poorest == nullptr || opponent.GetWorth() < poorest->GetWorth()) {
            poorest = &opponent;
        }
    }
    if (poorest != nullptr) {
        s.poorestName = poorest->GetName();
        s.poorestWorth = poorest->GetWorth();
        // Negative when the user is poorer than every opponent: 40,000 against 55,000 gives
        // -15,000, shown as "-$15,000".
        s.margin = mine - s.poorestWorth;
    }
    const engine::Date today = game.GetDate();
    const int nextYear = today.Year() + 1;
    // Past the last year a Date can hold there is no next 1 January to count to, so the count is
    // 0.
    s.daysToNewYear =
        nextYear <= engine::Date::Last().Year() ? today.DaysTo(engine::Date(nextYear, 1, 1)) : 0;
    // The same rules as the elimination on that day: the first games spare everybody up
    // to 2020 and the user up to 2024; a sandbox game eliminates nobody.
    const bool gentle = gamesPlayed < Player::kGentleGames;
    s.safe = game.difficulty == -1 || (gentle && nextYear <= Game::kGentleUserSafeUntil);
    s.safeUntil = gentle ? Game::kGentleUserSafeUntil : 0;
    // The last three ranks: of 10 participants, 8, 9 and 10. A user who is safe is never in
    // danger, whatever the rank.
    s.danger = !s.safe && s.rank > s.participants - 3;
    return s;
}

void SurvivalPanel::Refresh() {
    const auto& game = GameSession::Active().current;
    if (!game) {
        return;
    }
    const Standing s = Of(*game, engine::Preferences::GetInt("gamesPlayed"));
    place.text = Ordinal(s.rank) + " of " + std::to_string(s.participants) + " \u00b7 " +
                 std::to_string(s.daysToNewYear) + " days to 1 January";
    poorest.text = s.poorestName.empty()
                       ? std::string("No opponent left")
                       : "Poorest: " + s.poorestName + " " + Money(s.poorestWorth) +
                             ", your margin " + Money(s.margin);
    // Tested before the shield, because Of marks a sandbox game safe too, and safeUntil is 0 there
    // once the gentle games are over.
    if (game->difficulty == -1) {
        warning.text = "Sandbox: nobody is eliminated.";
        warning.color = kCalm;
    } else if (s.safe) {
        warning.text =
            "Your first games shield you up to 1 January " + std::to_string(s.safeUntil) + ".";
        warning.color = kCalm;
    } else if (s.danger) {
        warning.text = "Among the three poorest: the poorest goes on 1 January!";
        warning.color = kWarning;
    } else {
        warning.text.clear();
    }
    place.color = s.danger ? kWarning : kCalm;
}

std::string SurvivalPanel::GentleNote(int gamesPlayed) {
    // The game at hand counts among those left: at one below kGentleGames this is 1, the last
    // gentle game, and from kGentleGames on it is zero or less, which means full strength.
    const int left = Player::kGentleGames - gamesPlayed;
    if (left > 1) {
        return "One of your " + std::to_string(Player::kGentleGames) +
               " first games: opponents half as strong, nobody eliminated before 1 January " +
               std::to_string(Game::kGentleFirstElimination) + ", you safe up to 1 January " +
               std::to_string(Game::kGentleUserSafeUntil) + ".";
    }
    if (left == 1) {
        return "Your last gentle game: after it, opponents are twice as strong and you can be "
               "eliminated from the first 1 January on.";
    }
    return "Opponents at full strength: you can be eliminated on every 1 January.";
}

}  // namespace velmor

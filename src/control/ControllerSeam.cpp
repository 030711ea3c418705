/*
 * Answers the model's questions from the session bound on the calling thread, and passes its
 * events on to that session's screens, controller and saves. The object holds no state of its own:
 * the session is looked up at call time, so a Scope must be bound first. GameHandler installs one
 * shared instance when it is constructed.
 */
#include "control/ControllerSeam.h"

#include "control/GameHandler.h"
#include "control/SaveLoad.h"
#include "control/Truncate.h"
#include "engine/Preferences.h"

namespace velmor {

using GH = GameHandler;

// With no game in hand this gives 0.5, which GameHandler's bands label "Average" (0.4 to 0.6).
double ControllerSeam::MarketCondition() const {
    return GameSession::Active().current ? GameSession::Active().current->marketCondition : 0.5;
}

double ControllerSeam::UserEffectiveMarketingPrestige() const {
    return GameSession::Active().current
               ? GameSession::Active().current->user.EffectiveMarketingPrestige
               : 0;
}

PrestigeLevels ControllerSeam::Prestige() const {
    return GameSession::Active().prestige;
}

int ControllerSeam::LuckModifier() const {
    return GameSession::Active().LuckModifier;
}

// Stays 1.0 until GameHandler::Init sets it from the difficulty: at 2, (1 - 0.2) * 1.11 = 0.888.
double ControllerSeam::RevenuePecentageModifier() const {
    return GameSession::Active().RevenuePecentageModifier;
}

int ControllerSeam::BonusRevenueMonthsRemaining() const {
    return GameSession::Active().BonusRevenueMonthsRemaining;
}

int ControllerSeam::GamesPlayed() const {
    return engine::Preferences::GetInt("gamesPlayed");
}

double ControllerSeam::RealEstateCheckpoint() const {
    return GameSession::Active().current ? GameSession::Active().current->RealEstateCheckpoint : 0;
}

void ControllerSeam::RefreshList() const {
    Tell(GameSession::Active().screens.refreshList);
}

void ControllerSeam::HideNoOffice() const {
    Tell(GameSession::Active().screens.hideNoOffice);
}

// More than a display change: each call uses up one boost month and stores the new count, even
// with no controller to show it.
void ControllerSeam::UpdateRevenueBoostText() const {
    GH::UpdateRevenueBoostText();
}

void ControllerSeam::ShowRandomEvent(bool good, const std::string& text, double amount) const {
    Tell(GameSession::Active().screens.randomEvent, good, text, Truncate::Calc(amount));
    // The user's sentences all begin with "You" or "Your"; an opponent's with its name.
    const bool user = text.find("You") <= 1;
    Tell(GameSession::Active().screens.eventStruck, text, amount, user);
    if (user) {
        Tell(GameSession::Active().screens.userStruck, amount);
    }
}

void ControllerSeam::ShowElimination(const std::string& text) const {
    Tell(GameSession::Active().screens.elimination, text);
    // The one just eliminated, with the net worth its elimination was decided on.
    if (GameSession::Active().current &&
        !GameSession::Active().current->EliminatedPlayers.empty()) {
        const Player& out = GameSession::Active().current->EliminatedPlayers.back();
        Tell(GameSession::Active().screens.participantOut, out.GetName(), out.GetWorth());
    }
}

void ControllerSeam::Eliminated() const {
    Tell(GameSession::Active().screens.eliminated);
}

// Only stored here; GameHandler copies it to the display after asking the game for its leader.
void ControllerSeam::SetAILeader(const std::string& name) const {
    GameSession::Active().aiLeader = name;
}

// On return the current game is already the next one; newDay's own pointer keeps the finished game
// alive until its day is over.
void ControllerSeam::GameOver(double credits, bool won, int rank) const {
    if (GameSession::Active().Instance != nullptr) {
        GameSession::Active().Instance->GameOver(credits, won, rank);
    }
}

void ControllerSeam::SaveGame() const {
    // The game current now: at a game end that is already the fresh one.
    SaveLoad::SaveInBackground(GameSession::Active().current);
}

// Avoids the background path, as the program may stop right after a pause or quit.
void ControllerSeam::SaveGameOnQuit() const {
    SaveLoad::SaveGame(GameSession::Active().current);
}

}  // namespace velmor

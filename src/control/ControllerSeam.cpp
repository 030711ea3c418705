#include "control/ControllerSeam.h"

#include "control/GameHandler.h"
#include "control/SaveLoad.h"
#include "control/Truncate.h"
#include "engine/Preferences.h"

namespace velmor {

using GH = GameHandler;

double ControllerSeam::MarketCondition() const {
    return GH::current ? GH::current->marketCondition : 0.5;
}

double ControllerSeam::UserEffectiveMarketingPrestige() const {
    return GH::current ? GH::current->user.EffectiveMarketingPrestige : 0;
}

PrestigeLevels ControllerSeam::Prestige() const {
    return GH::prestige;
}

int ControllerSeam::LuckModifier() const {
    return GH::LuckModifier;
}

double ControllerSeam::RevenuePecentageModifier() const {
    return GH::RevenuePecentageModifier;
}

int ControllerSeam::BonusRevenueMonthsRemaining() const {
    return GH::BonusRevenueMonthsRemaining;
}

int ControllerSeam::GamesPlayed() const {
    return engine::Preferences::GetInt("gamesPlayed");
}

double ControllerSeam::RealEstateCheckpoint() const {
    return GH::current ? GH::current->RealEstateCheckpoint : 0;
}

void ControllerSeam::RefreshList() const {
    Tell(GH::screens.refreshList);
}

void ControllerSeam::HideNoOffice() const {
    Tell(GH::screens.hideNoOffice);
}

void ControllerSeam::UpdateRevenueBoostText() const {
    GH::UpdateRevenueBoostText();
}

void ControllerSeam::ShowRandomEvent(bool good, const std::string& text, double amount) const {
    Tell(GH::screens.randomEvent, good, text, Truncate::Calc(amount));
    // The user's sentences all begin with "You" or "Your"; an opponent's with its name.
    const bool user = text.find("You") <= 1;
    Tell(GH::screens.eventStruck, text, amount, user);
    if (user) {
        Tell(GH::screens.userStruck, amount);
    }
}

void ControllerSeam::ShowElimination(const std::string& text) const {
    Tell(GH::screens.elimination, text);
    // The one just eliminated, with the net worth its elimination was decided on.
    if (GH::current && !GH::current->EliminatedPlayers.empty()) {
        const Player& out = GH::current->EliminatedPlayers.back();
        Tell(GH::screens.participantOut, out.GetName(), out.GetWorth());
    }
}

void ControllerSeam::Eliminated() const {
    Tell(GH::screens.eliminated);
}

void ControllerSeam::SetAILeader(const std::string& name) const {
    GH::aiLeader = name;
}

void ControllerSeam::GameOver(double credits, bool won, int rank) const {
    if (GH::Instance != nullptr) {
        GH::Instance->GameOver(credits, won, rank);
    }
}

void ControllerSeam::SaveGame() const {
    // The game current now: at a game end that is already the fresh one.
    SaveLoad::SaveInBackground(GH::current);
}

void ControllerSeam::SaveGameOnQuit() const {
    SaveLoad::SaveGame(GH::current);
}

}  // namespace velmor

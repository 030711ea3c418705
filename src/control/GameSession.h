#pragma once

#include <cassert>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "control/ControllerSeam.h"
#include "control/SaveLoad.h"
#include "control/ScreenHooks.h"
#include "engine/BackgroundWriter.h"
#include "engine/Context.h"
#include "model/Game.h"
#include "model/Seam.h"

namespace velmor {

class GameHandler;

// One game's whole world: the platform it runs on (random source, clock, preferences,
// components), the controller's state around the game in progress, the saved game's
// writer and what the last load found. The window, velmor-sim and each test make their
// own; two sessions play side by side in two threads. Code reaches the session it runs
// in through Active(), which a Scope binds on its thread. The controller's fields keep
// the names the game gives them.
class GameSession {
  public:
    GameSession();
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Makes a session the active one of this thread, its platform with it, while it
    // lives; puts back the one active before.
    class Scope {
      public:
        explicit Scope(GameSession& session);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        GameSession* previous_;
        engine::Context::Scope engine_;
    };

    // The session bound on this thread. The tick, the screens and the seam reach it on
    // every day, so it is one pointer of the thread, initialised as a constant.
    static GameSession& Active() {
        assert(active_ != nullptr && "no game session is bound on this thread");
        return *active_;
    }
    static bool IsBound() { return active_ != nullptr; }

    // Puts the controller's state back as a program starting has it, for a next game
    // driven on the same platform (the preferences, the data and the clock stay).
    void FreshController();

    // The platform: first made, last gone, as everything below runs on it.
    engine::Context engine;

    // The controller's state, as a fresh program has it.
    std::shared_ptr<Game> current;
    GameHandler* Instance = nullptr;
    std::string path;
    bool start = false;
    bool playing = false;
    std::string aiLeader = "AI 0";
    int BonusRevenueMonthsRemaining = 0;
    double RevenuePecentageModifier = 1.0;
    int LuckModifier = 0;
    // The prestige levels in force, copied by the user of every game built.
    PrestigeLevels prestige;
    // Each of them by its own name.
    int& StartingMoneyPrestige = prestige.StartingMoneyPrestige;
    int& LowerInterestRatePrestige = prestige.LowerInterestRatePrestige;
    int& HigherDividendPrestige = prestige.HigherDividendPrestige;
    int& HigherRentPrestige = prestige.HigherRentPrestige;
    int& EffectiveMarketingPrestige = prestige.EffectiveMarketingPrestige;
    int& EffectivePropertyManagementPrestige = prestige.EffectivePropertyManagementPrestige;
    int& RealEstateAppreciationPrestige = prestige.RealEstateAppreciationPrestige;
    int& LuckyPrestige = prestige.LuckyPrestige;
    // The pace of play picked, one of GameHandler::kSpeeds.
    int speed = 1;
    // What the game and the controller tell the screens; each screen sets its own.
    ScreenHooks screens;
    // Told when a game ends, before its credits are paid and the next game is made; the
    // headless runner stops there.
    std::function<void(double credits, bool won, int rank)> gameEnded;
    // What the model reads and tells through, installed by the controller.
    ControllerSeam seam;

    // The saved game: the game last written or last read, how the last load went and
    // where a damaged save was kept aside.
    std::shared_ptr<Game> autoSave;
    SaveLoad::LoadOutcome lastLoad = SaveLoad::LoadOutcome::NotTried;
    std::filesystem::path damagedKeptAt;
    // Set while a damaged save could not be moved aside: it is kept, never written over.
    bool damagedInPlace = false;
    // The thread that writes this session's saves; it is handed bytes, never the session.
    engine::BackgroundWriter writer;

  private:
    static inline constinit thread_local GameSession* active_ = nullptr;
};

}  // namespace velmor

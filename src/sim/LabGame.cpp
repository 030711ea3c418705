/*
 * Plays a single batch game from its setup and condenses the result into a record. Preferences and
 * the random seed are set before the session begins; then each pass of the loop steps the session
 * and hands it to the strategy's run. The game is held by reference, so the date the loop tests
 * and the closing figures follow play as it goes.
 */
#include "sim/LabGame.h"

#include <cstdio>
#include <stdexcept>

#include "control/GameSession.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "sim/Session.h"
#include "sim/StrategyRun.h"

namespace velmor::sim {

namespace {

std::string IsoDate(const engine::Date& date) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", date.Year(), date.Month(), date.Day());
    return buffer;
}

}  // namespace

GameRecord PlayLabGame(const GameSetup& setup) {
    // A game session of its own: no game of a batch sees what an earlier one left, in
    // whichever worker it is played.
    GameSession world;
    const GameSession::Scope bound(world);
    auto strategy = Strategy::Named(setup.strategy, setup.seed);
    // An unknown name throws here, before the preferences and the random source are touched.
    if (!strategy) {
        throw std::invalid_argument("no strategy is called " + setup.strategy);
    }
    engine::Preferences::UseMemoryOnly();
    engine::Random::Seed(setup.seed);
    Session session;
    engine::Preferences::SetInt("Difficulty", setup.difficulty);
    engine::Preferences::SetInt("numAIs", setup.opponents);
    setup.profile.Store();
    session.Begin(false);
    Session::SaveNothing();
    const Game& game = session.GameInPlay();
    StrategyRun run(std::move(strategy), session);
    std::optional<engine::Date> stop;
    if (setup.years) {
        // Counts calendar years: a game starting in 2000 with years 3 stops at 1 January 2003,
        // however late in 2000 it began.
        stop = engine::Date(game.date.Year() + *setup.years, 1, 1);
    }
    while ((!stop || game.date < *stop) && session.Step()) {
        run.AfterDay(session, !stop || game.date < *stop);
        if (session.Ended()) {
            break;
        }
    }
    run.Finish(session);

    GameRecord record;
    record.setup = setup;
    record.endDate = IsoDate(game.date);
    record.endYear = game.date.Year();
    record.participants = game.numAIs + 1;
    record.netWorth = game.user.GetWorth();
    record.cash = game.user.money;
    record.debt = game.user.GetDebt();
    record.eliminated = game.NumEliminatedAIs();
    record.moves = run.MovesMade();
    record.fault = run.GetBooks().Fault();
    if (const auto& outcome = session.Ended()) {
        record.ended = true;
        record.won = outcome->won;
        record.rank = outcome->rank;
        record.credits = outcome->credits;
    } else {
        // Still playing: where the user stands among those left.
        record.rank = 1;
        for (const Player& p : game.AIs) {
            // Only a strictly richer opponent costs a place: a user worth 5 among opponents worth
            // 9, 5 and 2 ranks 2.
            if (p.GetWorth() > game.user.GetWorth()) {
                ++record.rank;
            }
        }
    }
    return record;
}

}  // namespace velmor::sim

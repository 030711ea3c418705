// The user's strategies: each decides from what the player sees without a draw of the
// game's random source, the active ones make moves, the same seed plays the same game,
// and each profile is stored as a player's finished games would leave it.
#include <gtest/gtest.h>

#include <string>

#include "control/PlayerActions.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "model/PrestigeKind.h"
#include "sim/LabGame.h"
#include "sim/Profile.h"
#include "sim/Session.h"
#include "sim/Strategy.h"

namespace velmor::sim {
namespace {

// Counts the draws taken while a strategy decides, passing on the generator's own.
class DecisionDraws : public engine::RandomSource {
  public:
    // Install hands back the source that was in place, and the destructor reinstalls it. Counters
    // must therefore be destroyed in the reverse order of their making, or an earlier source would
    // be put back too soon.
    DecisionDraws() : previous_(engine::Random::Install(this)) {}
    ~DecisionDraws() override { engine::Random::Install(previous_); }
    // A copy would never be installed itself, yet its destructor would reinstall the previous
    // source while the original was still counting.
    DecisionDraws(const DecisionDraws&) = delete;
    DecisionDraws& operator=(const DecisionDraws&) = delete;

    float Value() override {
        Count();
        return engine::Random::GeneratorValue();
    }
    float Range(float a, float b) override {
        Count();
        return engine::Random::GeneratorRange(a, b);
    }
    int Range(int a, int b) override {
        Count();
        return engine::Random::GeneratorRange(a, b);
    }

    // Draws made while this is false are passed on uncounted, so the session's own draws during a
    // step leave the total alone.
    bool deciding = false;
    long taken = 0;

  private:
    void Count() { taken += deciding ? 1 : 0; }
    engine::RandomSource* previous_;
};

// The strategy's moves go to the player's actions; their draws are theirs, not the
// strategy's.
class CountedMoves : public Strategy::Moves {
  public:
    // Only a reference is kept, so the counter must outlive this object; the test declares it
    // first.
    explicit CountedMoves(DecisionDraws& draws) : draws_(draws) {}
    // Strategies call this from inside Play, so counting is paused for the action and then resumed
    // for the rest of the decision. A draw inside the action adds 0 to taken, one by the strategy
    // before or after it adds 1. A refused move raises made but not done.
    ActionResult Do(const PlayerAction& action) override {
        draws_.deciding = false;
        const ActionResult r = actions_.Do(action);
        draws_.deciding = true;
        ++made;
        done += r.done ? 1 : 0;
        return r;
    }
    long made = 0;
    long done = 0;

  private:
    DecisionDraws& draws_;
    PlayerActions actions_;
};

TEST(Strategies, EachDecidesWithoutADrawAndTheActiveOnesMove) {
    for (const std::string_view name : Strategy::kNames) {
        engine::Preferences::UseMemoryOnly();
        // Seeded before the session exists, so whatever its construction or Begin draws follows
        // from the seed too.
        engine::Random::Seed(11);
        Session session;
        engine::Preferences::SetInt("Difficulty", 1);
        engine::Preferences::SetInt("numAIs", 20);
        session.Begin(false);
        Session::SaveNothing();
        auto strategy = Strategy::Named(name, 11);
        ASSERT_NE(strategy, nullptr) << name;
        EXPECT_EQ(strategy->Name(), name);
        DecisionDraws draws;
        CountedMoves moves(draws);
        // Ten years or the game's end, whichever comes first.
        while (session.GameInPlay().date.Year() < 2028 && session.Step() && !session.Ended()) {
            // Reached only when the step succeeded and the game has not ended, so no strategy is
            // asked to play a finished game.
            draws.deciding = true;
            strategy->Play(PlayerView(session.GameInPlay()), moves);
            draws.deciding = false;
        }
        EXPECT_EQ(draws.taken, 0) << name;
        if (name == "passive") {
            // Counts attempts, so even a refused move would fail here.
            EXPECT_EQ(moves.made, 0);
        } else {
            // Counts accepted moves only: a strategy whose moves were all refused would fail, and
            // 13 is the fewest that pass.
            EXPECT_GT(moves.done, 12) << name;
        }
    }
    EXPECT_EQ(Strategy::Named("hoarder", 1), nullptr);
}

TEST(Strategies, TheSameSeedPlaysTheSameGameAndAnotherSeedAnother) {
    for (const char* name : {"momentum", "mixed"}) {
        GameSetup setup;
        setup.seed = 6;
        setup.difficulty = 2;
        setup.opponents = 12;
        setup.strategy = name;
        setup.years = 9;
        const GameRecord first = PlayLabGame(setup);
        const GameRecord again = PlayLabGame(setup);
        EXPECT_EQ(again.Json(), first.Json()) << name;
        EXPECT_GT(first.moves, 0) << name;
        // Only the seed changes; the rest of the setup stays as it was for the first two games.
        setup.seed = 7;
        EXPECT_NE(PlayLabGame(setup).Json(), first.Json()) << name;
    }
}

TEST(Strategies, AProfileIsStoredAsFinishedGamesLeaveIt) {
    // The fifth game has 4 finished before it; a prestige profile has 10 finished games and the
    // number in its name as the level of every kind.
    const struct {
        const char* name;
        int gamesPlayed;
        int level;
    } cases[] = {{"first", 0, 0},
                 {"fifth", 4, 0},
                 {"prestige0", 10, 0},
                 {"prestige7", 10, 7},
                 {"prestige25", 10, 25}};
    for (const auto& c : cases) {
        const auto profile = Profile::Named(c.name);
        ASSERT_TRUE(profile.has_value()) << c.name;
        EXPECT_EQ(profile->name, c.name);
        engine::Preferences::UseMemoryOnly();
        profile->Store();
        EXPECT_EQ(engine::Preferences::GetInt("gamesPlayed"), c.gamesPlayed) << c.name;
        for (const PrestigeKind& kind : kPrestigeKinds) {
            EXPECT_EQ(engine::Preferences::GetInt(kind.key), c.level) << c.name << " " << kind.key;
        }
    }
    // Names must match exactly: no missing, negative, zero-padded or three-digit level, no
    // trailing letter and no capital.
    for (const char* bad : {"", "second", "prestige", "prestige-1", "prestige05", "prestige100",
                            "prestige7x", "First"}) {
        EXPECT_FALSE(Profile::Named(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace velmor::sim

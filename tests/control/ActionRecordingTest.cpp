// The record of a game's moves: each line dated with its day, and a replay that makes the
// moves again on their days or names the line where the record parts with the game.
#include "control/ActionRecording.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "control/GameHandler.h"
#include "control/PlayerActions.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"

namespace velmor {
namespace {

// Puts each test on a game that has already played ten days, so it stands on 2018-01-11 with a day
// count of 10, the pair the records below are written against. The tests then move it on by hand
// and either record moves made through `actions` or replay a written record against `handler`.
class Recording : public ::testing::Test {
  protected:
    void SetUp() override {
        GameSession::Active().FreshController();
        engine::Preferences::UseMemoryOnly();
        engine::Scheduler::Main().Reset();
        // Seeded before the game is built and its ten days are played, so that the draws repeat
        // from run to run.
        engine::Random::Seed(5);
        handler = std::make_unique<GameHandler>();
        handler->Show();
        GameSession::Active().current = std::make_shared<Game>(1, 6);
        Days(10);
    }
    void TearDown() override {
        handler.reset();
        GameSession::Active().FreshController();
        engine::Scheduler::Main().Reset();
    }
    // The scheduler is never advanced in these tests, so days pass only through these direct
    // calls.
    void Days(int n) {
        for (int day = 0; day < n; ++day) {
            handler->newDay();
        }
    }
    static Player& user() { return GameSession::Active().current->user; }

    std::unique_ptr<GameHandler> handler;
    PlayerActions actions;
    engine::LogCapture quiet;
};

TEST_F(Recording, EachMoveIsWrittenWithItsDayAndAnEndCloses) {
    std::ostringstream out;
    {
        // The inner block ends the recorder's life before the check that `actionTaken` is empty
        // again.
        ActionRecorder recorder(out, *handler);
        user().money = 1'000'000;
        actions.BuyShares(3, 10);
        actions.Stake(1);      // changes nothing: not written
        actions.WatchVideo();  // neither
        (void)actions.QuoteCompany(4);
        // Two days move both stamps: 2018-01-11 and 10 become 2018-01-13 and 12.
        Days(2);
        actions.Hire();
        // The second End adds no line, and neither does the Fire after it. The count of 4 is
        // buy-shares, quote-price, hire and the end line itself.
        recorder.End();
        recorder.End();
        actions.Fire();
        EXPECT_EQ(recorder.Count(), 4u);
    }
    EXPECT_EQ(out.str(),
              "2018-01-11 10 buy-shares 3 10\n"
              "2018-01-11 10 quote-price 4\n"
              "2018-01-13 12 hire\n"
              "2018-01-13 12 end\n");
    // Gone, the recorder listens no more.
    EXPECT_FALSE(handler->actionTaken);
}

TEST_F(Recording, AReplayMakesEachMoveOnItsDay) {
    user().money = 1'000'000;
    std::istringstream in(
        "2018-01-11 10 buy-shares 3 10\n"
        "2018-01-11 10 buy-office\n"
        "2018-01-13 12 hire\n"
        "2018-01-13 12 hire\n"
        "2018-01-14 13 end\n");
    ActionReplay replay(in, "moves");
    // Makes both moves of day 10 in one call and stops at the hires, which wait for day 12.
    replay.PlayDue(*handler);
    EXPECT_EQ(user().stocks[3], 10);
    EXPECT_TRUE(user().realEstate->management.OwnsCompany());
    EXPECT_EQ(user().realEstate->management.GetEmployeeCount(), 0);
    Days(1);
    replay.PlayDue(*handler);  // nothing due on the 12th
    EXPECT_EQ(replay.Count(), 2u);
    Days(1);
    replay.PlayDue(*handler);
    EXPECT_EQ(user().realEstate->management.GetEmployeeCount(), 2);
    // Only the end line is left, dated a day ahead: AtEnd already holds, while Ended waits until
    // that day is played.
    EXPECT_FALSE(replay.Ended());
    EXPECT_TRUE(replay.AtEnd());
    Days(1);
    replay.PlayDue(*handler);
    EXPECT_TRUE(replay.Ended());
}

TEST_F(Recording, AReplayThatPartsWithTheGameNamesTheLine) {
    // The last case differs in both date and day count, and the message names the count; the date
    // is named when the count agrees, as in the case before it.
    const struct {
        std::string record;
        std::uint64_t line;
        std::string message;
    } cases[] = {
        {"2018-01-11 10 hire\n2018-01-11 10 jump 3\n", 2, "moves line 2: 'jump 3' is no move"},
        {"2018-01-11 ten hire\n", 1, "moves line 1: 'ten' is no day of the game"},
        {"garbage\n", 1, "moves line 1: cannot read 'garbage'"},
        {"2018-01-12 10 hire\n", 1,
         "moves line 1: the move was made on 2018-01-12, and the game stands on 2018-01-11"},
        {"2018-01-10 9 hire\n", 1,
         "moves line 1: the move was made after 9 days, and the game has played 10"},
    };
    // No day passes between cases, so each new replay meets the game on day 10.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        std::istringstream in(c.record);
        ActionReplay replay(in, "moves");
        try {
            replay.PlayDue(*handler);
            ADD_FAILURE() << "the replay went on";
        } catch (const ActionReplayError& e) {
            EXPECT_EQ(e.Line(), c.line);
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

}  // namespace
}  // namespace velmor

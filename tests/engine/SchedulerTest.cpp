/*
 * Drives a scheduler by hand through virtual time, so no test waits on a real clock. Calls are
 * armed under an owner's address; Advance moves the time and runs what falls due on the way,
 * RunNext jumps to the next due call, and CancelAll drops one owner's calls. Trace notes each run
 * with the clock's reading at that moment, which lets the tests check order and exact
 * microseconds.
 */
#include "engine/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmor::engine {
namespace {

// Records which call ran at which microsecond.
struct Trace {
    Scheduler& clock;
    std::vector<std::pair<std::string, Scheduler::Micros>> runs;

    // The returned call holds a pointer to this Trace and its own copy of the name, so the Trace
    // must stay in place while the scheduler may still run it.
    std::function<void()> Mark(std::string name) {
        return [this, name] { runs.emplace_back(name, clock.NowMicros()); };
    }
};

// The tests pass only the addresses, as keys that tell one owner's calls from another's.
const int ownerA = 1, ownerB = 2;

TEST(Scheduler, OnceRunsOnceAfterItsDelay) {
    Scheduler clock;
    Trace trace{clock, {}};
    clock.Once(&ownerA, 1.0, trace.Mark("reset"));
    clock.Advance(0.999);
    EXPECT_TRUE(trace.runs.empty());
    clock.Advance(0.001);
    clock.Advance(5);
    ASSERT_EQ(trace.runs.size(), 1u);
    EXPECT_EQ(trace.runs[0].second, 1'000'000);
    EXPECT_FALSE(clock.HasPending(&ownerA));
}

TEST(Scheduler, RepeatingCallsKeepTheirPeriodExactly) {
    Scheduler clock;
    Trace trace{clock, {}};
    clock.Repeat(&ownerA, 0.2, 0.205, trace.Mark("tick"));
    // The runs fall due at 0.2, 0.405 and 0.610 s, so the third is still one millisecond away
    // here.
    clock.Advance(0.609);
    ASSERT_EQ(trace.runs.size(), 2u);
    clock.Advance(0.001);
    ASSERT_EQ(trace.runs.size(), 3u);
    EXPECT_EQ(trace.runs[0].second, 200'000);
    EXPECT_EQ(trace.runs[1].second, 405'000);
    EXPECT_EQ(trace.runs[2].second, 610'000);
    // A year of days in one advance lands exactly on the expected moment.
    trace.runs.clear();
    clock.Advance(0.205 * 365);
    // The clock stood on a due moment, so the last of the 365 periods ends exactly where the
    // advance does, and that call must still run.
    ASSERT_EQ(trace.runs.size(), 365u);
    EXPECT_EQ(trace.runs.back().second, 610'000 + 365 * 205'000);
}

TEST(Scheduler, DueCallsRunInTimeOrderThenInArmingOrder) {
    Scheduler clock;
    Trace trace{clock, {}};
    clock.Once(&ownerB, 0.3, trace.Mark("b-late"));
    clock.Once(&ownerA, 0.1, trace.Mark("a-early"));
    clock.Once(&ownerB, 0.2, trace.Mark("b-first-at-0.2"));
    clock.Once(&ownerA, 0.2, trace.Mark("a-second-at-0.2"));
    clock.Advance(1);
    std::vector<std::string> names;
    for (const auto& r : trace.runs) {
        names.push_back(r.first);
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"a-early", "b-first-at-0.2", "a-second-at-0.2", "b-late"}));
}

TEST(Scheduler, CancellingOneOwnerLeavesTheOthers) {
    Scheduler clock;
    Trace trace{clock, {}};
    clock.Repeat(&ownerA, 0, 1, trace.Mark("a"));
    clock.Repeat(&ownerB, 0, 1, trace.Mark("b"));
    clock.Once(&ownerA, 0.5, trace.Mark("a-once"));
    clock.CancelAll(&ownerA);
    EXPECT_FALSE(clock.HasPending(&ownerA));
    EXPECT_TRUE(clock.HasPending(&ownerB));
    // The remaining call is first due at 0, so 2.5 s holds its runs at 0, 1 and 2.
    clock.Advance(2.5);
    EXPECT_EQ(trace.runs.size(), 3u);
    for (const auto& r : trace.runs) {
        EXPECT_EQ(r.first, "b");
    }
}

TEST(Scheduler, ACallMayCancelAndArmItsOwnCalls) {
    Scheduler clock;
    int ticks = 0;
    // A tick that stops its own clock after three days: it must not come back.
    clock.Repeat(&ownerA, 0, 0.205, [&] {
        if (++ticks == 3) {
            clock.CancelAll(&ownerA);
        }
    });
    // Without the cancel, 10 s would hold 49 ticks.
    clock.Advance(10);
    EXPECT_EQ(ticks, 3);

    // A call that re-arms its own owner from scratch, as resuming a paused game does:
    // the new repeating call starts at once, within the same advance, and only it remains.
    int resumed = 0;
    clock.Once(&ownerB, 1, [&] {
        clock.CancelAll(&ownerB);
        clock.Repeat(&ownerB, 0, 0.5, [&] { ++resumed; });
    });
    clock.Advance(2);  // re-armed at t+1: runs at +1, +1.5, +2
    EXPECT_EQ(resumed, 3);
}

TEST(Scheduler, RunNextRunsAVirtualClockFlatOut) {
    Scheduler clock;
    int days = 0;
    clock.Repeat(&ownerA, 0.2, 0.205, [&] { ++days; });
    for (int i = 0; i < 1000; ++i) {
        ASSERT_TRUE(clock.RunNext());
    }
    // The 1000 runs span one delay of 0.2 s and 999 periods, which puts the clock at 204,995,000
    // microseconds.
    EXPECT_EQ(days, 1000);
    EXPECT_EQ(clock.NowMicros(), 200'000 + 999 * 205'000);
    clock.CancelAll(&ownerA);
    EXPECT_FALSE(clock.RunNext());
    EXPECT_FALSE(clock.NextDueMicros().has_value());
}

TEST(Scheduler, RefusesTimesThatCannotBe) {
    Scheduler clock;
    EXPECT_THROW(clock.Once(&ownerA, -1, [] {}), std::invalid_argument);
    // A period of 0 would leave the call due at the same moment for ever, and no advance could get
    // past it.
    EXPECT_THROW(clock.Repeat(&ownerA, 0, 0, [] {}), std::invalid_argument);
    EXPECT_THROW(clock.Advance(-0.5), std::invalid_argument);
    EXPECT_FALSE(clock.HasPending(&ownerA));
}

}  // namespace
}  // namespace velmor::engine
